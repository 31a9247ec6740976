// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/buf_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/tv/memory_stream.h"
#include "platform/tv/stream_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class BufStreamTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  ScratchDir dir_;
};

// Random seeks, reads, writes, flushes and truncations, done on a buffered
// file and on memory, must give the same bytes at every step and in the end.
TEST_P(BufStreamTest, BehavesLikeAPlainStreamWhateverTheBufferSize) {
  std::mt19937 random(12345);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  TMemoryStream model;
  {
    TBufStream file(dir_.Path("data.stm"), stCreate, GetParam());
    for (int step = 0; step < 3000; ++step) {
      const int size = static_cast<int>(model.GetSize());
      switch (below(10)) {
        case 0:
        case 1: {
          const int pos = below(size + 8);
          file.Seek(pos);
          model.Seek(pos);
          break;
        }
        case 2:
        case 3:
        case 4: {
          Bytes data(static_cast<std::size_t>(below(20)));
          for (auto& b : data) b = static_cast<std::uint8_t>(random());
          file.Write(data.data(), data.size());
          model.Write(data.data(), data.size());
          break;
        }
        case 5:
        case 6:
        case 7: {
          const int room = size - static_cast<int>(model.GetPos());
          if (room <= 0) break;
          const auto n = static_cast<std::size_t>(below(room + 1));
          Bytes got(n), want(n);
          file.Read(got.data(), n);
          model.Read(want.data(), n);
          ASSERT_EQ(got, want) << "step " << step;
          break;
        }
        case 8: file.Flush(); break;
        case 9:
          if (below(4) == 0) {
            file.Truncate();
            model.Truncate();
          }
          ASSERT_EQ(file.GetSize(), model.GetSize()) << "step " << step;
          break;
      }
      ASSERT_EQ(file.Status, stOk) << "step " << step;
      ASSERT_EQ(file.GetPos(), model.GetPos()) << "step " << step;
    }
  }
  EXPECT_EQ(dir_.ReadFile("data.stm"), model.Data());
}

TEST_P(BufStreamTest, AReadPastTheEndGivesZerosAndAReadError) {
  dir_.WriteFile("data.stm", Bytes{1, 2, 3, 4, 5});
  TBufStream s(dir_.Path("data.stm"), stOpenRead, GetParam());
  std::uint8_t buf[4];
  s.Read(buf, 3);
  EXPECT_EQ(Bytes(buf, buf + 3), (Bytes{1, 2, 3}));
  s.Read(buf, 4);
  EXPECT_EQ(Bytes(buf, buf + 4), Bytes(4, 0));
  EXPECT_EQ(s.Status, stReadError);
}

TEST_P(BufStreamTest, WritesBufferedOnAStreamForReadingFailOnFlush) {
  dir_.WriteFile("data.stm", Bytes{1, 2, 3});
  {
    TBufStream s(dir_.Path("data.stm"), stOpenRead, GetParam());
    s.WriteUint16(0xFFFF);
    s.Flush();
    EXPECT_EQ(s.Status, stWriteError);
  }
  EXPECT_EQ(dir_.ReadFile("data.stm"), (Bytes{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(BufferSizes, BufStreamTest, ::testing::Values(0, 1, 2, 7, 64, 1024));

TEST(BufStreamOpenTest, DestroyingTheStreamWritesWhatIsBuffered) {
  ScratchDir dir;
  {
    TBufStream s(dir.Path("data.stm"), stCreate, 1024);
    s.WriteStr("abc");
  }
  EXPECT_EQ(dir.ReadFile("data.stm"), (Bytes{3, 'a', 'b', 'c'}));

  TBufStream missing(dir.Path("missing.stm"), stOpen, 1024);
  EXPECT_EQ(missing.Status, stInitError);
}

}  // namespace
