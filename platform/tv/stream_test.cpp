// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/memory_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(StreamTest, IntegersAreLittleEndianWithExactWidths) {
  TMemoryStream s;
  s.WriteUint8(0xAB);
  s.WriteInt16(-2);
  s.WriteUint16(0x1234);
  s.WriteInt32(-0x12345678);
  s.WriteInt32(0x7FFFFFFF);
  EXPECT_EQ(s.Data(), (Bytes{0xAB, 0xFE, 0xFF, 0x34, 0x12, 0x88, 0xA9, 0xCB, 0xED, 0xFF, 0xFF, 0xFF, 0x7F}));

  s.Seek(0);
  EXPECT_EQ(s.ReadUint8(), 0xAB);
  EXPECT_EQ(s.ReadInt16(), -2);
  EXPECT_EQ(s.ReadUint16(), 0x1234);
  EXPECT_EQ(s.ReadInt32(), -0x12345678);
  EXPECT_EQ(s.ReadInt32(), 0x7FFFFFFF);
  EXPECT_EQ(s.Status, stOk);
}

TEST(StreamTest, StringsAreALengthByteThenTheBytes) {
  struct Case {
    std::string text;
    Bytes bytes;
  };
  const Case cases[] = {
      {"", {0x00}},
      {"AB", {0x02, 'A', 'B'}},
      {std::string("\xB3\x00\xDB", 3), {0x03, 0xB3, 0x00, 0xDB}},  // code page 437 bytes, a zero among them
  };
  for (const Case& c : cases) {
    TMemoryStream s;
    s.WriteStr(c.text);
    EXPECT_EQ(s.Data(), c.bytes);
    s.Seek(0);
    EXPECT_EQ(s.ReadStr(), c.text);
    EXPECT_EQ(s.Status, stOk);
  }

  TMemoryStream s;
  const std::string longest(255, 'x');
  s.WriteStr(longest);
  EXPECT_EQ(s.GetSize(), 256);
  s.Seek(0);
  EXPECT_EQ(s.ReadStr(), longest);
}

TEST(StreamTest, AStringTooLongForItsLengthByteIsRefused) {
  TMemoryStream s;
  s.WriteStr(std::string(256, 'x'));
  EXPECT_EQ(s.Status, stError);
  EXPECT_EQ(s.ErrorInfo, 256);
  EXPECT_TRUE(s.Data().empty());
}

TEST(StreamTest, AShortReadGivesZerosAndTheErrorSticksUntilReset) {
  TMemoryStream s(Bytes{1, 2, 3});
  std::uint8_t buf[5] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  s.Read(buf, sizeof buf);
  EXPECT_EQ(Bytes(buf, buf + 5), Bytes(5, 0));
  EXPECT_EQ(s.Status, stReadError);

  // Nothing works while in error, even what would have worked before.
  buf[0] = 0xAA;
  s.Read(buf, 1);
  EXPECT_EQ(buf[0], 0);
  s.Write("z", 1);
  EXPECT_EQ(s.GetPos(), -1);
  EXPECT_EQ(s.GetSize(), -1);
  EXPECT_EQ(s.Status, stReadError);

  s.Reset();
  EXPECT_EQ(s.Status, stOk);
  EXPECT_EQ(s.ErrorInfo, 0);
  EXPECT_EQ(s.Data(), (Bytes{1, 2, 3}));
  s.Read(buf, 3);
  EXPECT_EQ(Bytes(buf, buf + 3), (Bytes{1, 2, 3}));
}

TEST(StreamTest, AStringLongerThanTheRestOfTheDataIsAReadError) {
  TMemoryStream s(Bytes{0x05, 'a', 'b'});
  EXPECT_EQ(s.ReadStr(), "");
  EXPECT_EQ(s.Status, stReadError);
}

TEST(StreamTest, TheFirstErrorIsKept) {
  TMemoryStream s;
  s.Seek(-1);
  s.ReadUint8();
  EXPECT_EQ(s.Status, stError);
}

TEST(MemoryStreamTest, SeekTruncateAndGaps) {
  TMemoryStream s;
  s.Seek(3);
  s.WriteUint8(9);
  EXPECT_EQ(s.Data(), (Bytes{0, 0, 0, 9}));
  s.Seek(1);
  s.Truncate();
  EXPECT_EQ(s.Data(), (Bytes{0}));
  EXPECT_EQ(s.GetPos(), 1);
  s.Seek(TMemoryStream::MaxSize);
  s.WriteUint8(1);
  EXPECT_EQ(s.Status, stWriteError);
  EXPECT_EQ(s.Data().size(), 1u);
}

}  // namespace
