// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/dos_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tv/stream_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class DosStreamTest : public ::testing::Test {
 protected:
  ScratchDir dir_;
};

TEST_F(DosStreamTest, WhatIsWrittenIsReadBackAfterReopening) {
  {
    TDosStream s(dir_.Path("data.stm"), stCreate);
    ASSERT_EQ(s.Status, stOk);
    s.WriteUint16(0x0102);
    s.WriteStr("abc");
    EXPECT_EQ(s.GetPos(), 6);
    EXPECT_EQ(s.GetSize(), 6);
  }
  EXPECT_EQ(dir_.ReadFile("data.stm"), (Bytes{0x02, 0x01, 0x03, 'a', 'b', 'c'}));

  TDosStream s(dir_.Path("data.stm"), stOpenRead);
  ASSERT_EQ(s.Status, stOk);
  EXPECT_EQ(s.GetSize(), 6);
  s.Seek(2);
  EXPECT_EQ(s.ReadStr(), "abc");
  EXPECT_EQ(s.Status, stOk);
}

TEST_F(DosStreamTest, CreateEmptiesAnExistingFile) {
  dir_.WriteFile("data.stm", Bytes(10, 7));
  TDosStream s(dir_.Path("data.stm"), stCreate);
  EXPECT_EQ(s.Status, stOk);
  EXPECT_EQ(s.GetSize(), 0);
}

TEST_F(DosStreamTest, AFileThatDoesNotOpenIsAnInitError) {
  for (std::uint16_t mode : {stOpenRead, stOpenWrite, stOpen}) {
    TDosStream s(dir_.Path("missing.stm"), mode);
    EXPECT_EQ(s.Status, stInitError) << mode;
    EXPECT_EQ(s.ErrorInfo, ENOENT);
    EXPECT_EQ(s.ReadUint16(), 0);  // reads give zeros, the first error stays
    EXPECT_EQ(s.Status, stInitError);
  }
  TDosStream badMode(dir_.Path("any.stm"), 0x3D03);
  EXPECT_EQ(badMode.Status, stInitError);
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("any.stm")));

  std::filesystem::create_directory(dir_.Path("folder.stm"));
  TDosStream folder(dir_.Path("folder.stm"), stOpenRead);
  EXPECT_EQ(folder.Status, stInitError);
}

TEST_F(DosStreamTest, AStreamOpenedForReadingRefusesWrites) {
  dir_.WriteFile("data.stm", Bytes{1, 2, 3});
  {
    TDosStream s(dir_.Path("data.stm"), stOpenRead);
    s.WriteUint8(9);
    EXPECT_EQ(s.Status, stWriteError);
  }
  EXPECT_EQ(dir_.ReadFile("data.stm"), (Bytes{1, 2, 3}));
}

TEST_F(DosStreamTest, AFileWithoutWritePermissionOpensOnlyForReading) {
  // Holds for root too, who could otherwise write anything.
  dir_.WriteFile("data.stm", Bytes{1, 2, 3});
  ASSERT_EQ(chmod(dir_.Path("data.stm").c_str(), 0444), 0);
  for (std::uint16_t mode : {stOpenWrite, stOpen, stCreate}) {
    TDosStream s(dir_.Path("data.stm"), mode);
    EXPECT_EQ(s.Status, stInitError) << mode;
    EXPECT_EQ(s.ErrorInfo, EACCES);
  }
  EXPECT_EQ(dir_.ReadFile("data.stm"), (Bytes{1, 2, 3}));
  TDosStream s(dir_.Path("data.stm"), stOpenRead);
  EXPECT_EQ(s.Status, stOk);
}

TEST_F(DosStreamTest, TheLetterCaseOfTheNameDoesNotMatter) {
  dir_.WriteFile("Glossary.stm", Bytes{5});
  {
    TDosStream s(dir_.Path("GLOSSARY.STM"), stOpenRead);
    ASSERT_EQ(s.Status, stOk);
    EXPECT_EQ(s.ReadUint8(), 5);
  }
  {
    // Creating under another case rewrites the file that is there.
    TDosStream s(dir_.Path("glossary.stm"), stCreate);
    s.WriteUint8(6);
  }
  EXPECT_EQ(dir_.ReadFile("Glossary.stm"), (Bytes{6}));
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("glossary.stm")));
}

TEST_F(DosStreamTest, DestroyingTheStreamClosesTheFile) {
  auto openFiles = [] {
    auto fds = std::filesystem::directory_iterator("/proc/self/fd");
    return std::distance(begin(fds), end(fds));
  };
  dir_.WriteFile("data.stm", Bytes{1});
  const auto before = openFiles();
  auto* s = new TDosStream(dir_.Path("data.stm"), stOpen);
  EXPECT_EQ(openFiles(), before + 1);
  delete s;
  EXPECT_EQ(openFiles(), before);
}

TEST_F(DosStreamTest, SeekingPastTheEndWritesAGapAndTruncateCuts) {
  TDosStream s(dir_.Path("data.stm"), stCreate);
  s.Seek(3);
  s.WriteUint8(9);
  EXPECT_EQ(s.GetSize(), 4);
  s.Seek(0);
  std::uint8_t buf[4];
  s.Read(buf, 4);
  EXPECT_EQ(Bytes(buf, buf + 4), (Bytes{0, 0, 0, 9}));
  s.Seek(1);
  s.Truncate();
  EXPECT_EQ(s.GetSize(), 1);
  s.Read(buf, 1);  // at the end now
  EXPECT_EQ(s.Status, stReadError);
  s.Reset();
  s.Seek(-1);
  EXPECT_EQ(s.Status, stError);
}

}  // namespace
