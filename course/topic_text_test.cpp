// SPDX-License-Identifier: BSD-2-Clause
// Breaking paragraphs into lines, the line cache, and where cross
// references land, at various widths.
#include "course/topic_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tv/memory_stream.h"

namespace {

using Lines = std::vector<std::string>;

struct Para {
  std::uint8_t Wrap;
  std::string Text;
};

std::unique_ptr<TTopicText> MakeTopic(const std::vector<Para>& paragraphs) {
  auto topic = std::make_unique<TTopicText>();
  for (const Para& p : paragraphs) topic->AppendParagraph(TParagraphRec::New(p.Wrap, p.Text));
  return topic;
}

Lines AllLines(TTopicText& topic, std::int16_t width) {
  topic.SetWrapWidth(width);
  Lines lines;
  for (std::int16_t n = 1; n <= topic.LineCount(); ++n) lines.push_back(topic.LineAt(n));
  return lines;
}

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// ---- Wrapping

struct WrapCase {
  const char* Name;
  std::vector<Para> Paragraphs;
  std::int16_t Width;
  Lines Expected;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, GivesTheseLines) {
  const WrapCase& c = GetParam();
  auto topic = MakeTopic(c.Paragraphs);
  EXPECT_EQ(AllLines(*topic, c.Width), c.Expected);
  EXPECT_EQ(topic->LineAt(static_cast<std::int16_t>(c.Expected.size() + 1)), "");
}

const std::string k73 = Repeat('s', 72) + ".";
const std::string k254 = Repeat('x', 254);
const std::string k255 = Repeat('y', 255);

INSTANTIATE_TEST_SUITE_P(
    Table, WrapTest,
    ::testing::Values(
        WrapCase{"OneCrIsOneEmptyLine", {{1, "\r"}}, 74, {""}},
        WrapCase{"EmptyParagraphHasNoLine", {{1, ""}, {0, ""}}, 74, {}},
        WrapCase{"ShortSentenceWithCrIsOneLine", {{1, k73 + "\r"}}, 74, {k73}},
        WrapCase{"SentenceOfExactlyTheWidthWithCr", {{1, Repeat('w', 74) + "\r"}}, 74, {Repeat('w', 74)}},
        WrapCase{"TextEndingAtTheWidth", {{1, "abcd"}}, 4, {"abcd"}},
        WrapCase{"LongWordIsCutAfterWidth", {{1, "abcdefghij\r"}}, 4, {"abcd", "efgh", "ij"}},
        WrapCase{"BreakKeepsTheSpace", {{1, "aaaa bbbb\r"}}, 4, {"aaaa ", "bbbb"}},
        WrapCase{"BreakAtTheLastBlankWithinWidth", {{1, "aa bb cc dd"}}, 6, {"aa bb ", "cc dd"}},
        WrapCase{"WordCutAfterEarlierBreak", {{1, "aa bbbbbb"}}, 5, {"aa ", "bbbbb", "b"}},
        WrapCase{"FurtherBlanksStartTheNextLine", {{1, "aaaa   bbbb"}}, 4, {"aaaa ", "  ", "bbbb"}},
        WrapCase{"CrInsideAWrappedParagraph", {{1, "ab\rcd"}}, 10, {"ab", "cd"}},
        WrapCase{"LfIsABreakPoint", {{1, "aaa\nbbb"}}, 4, {"aaa\n", "bbb"}},
        WrapCase{"UnwrappedLinesIgnoreTheWidth", {{0, "abcdefgh\rij\r"}}, 4, {"abcdefgh", "ij"}},
        WrapCase{"Unwrapped254WithCrIsWhole", {{0, k254 + "\r"}}, 74, {k254}},
        WrapCase{"Unwrapped255WithCrIsWhole", {{0, k255 + "\r"}}, 74, {k255}},
        WrapCase{"UnwrappedOver255ContinuesOnTheNextLine", {{0, k255 + "zz\r"}}, 74, {k255, "zz"}},
        WrapCase{"WidthZeroActsAsOne", {{1, "abc"}}, 0, {"a", "b", "c"}},
        WrapCase{"WidthOver254ActsAs254", {{1, Repeat('q', 300)}}, 1000, {Repeat('q', 254), Repeat('q', 46)}},
        WrapCase{"ParagraphsFollowEachOther",
                 {{0, "\rTitle\r"}, {1, "one two three"}, {0, ""}, {1, "four\r"}},
                 8,
                 {"", "Title", "one two ", "three", "four"}}),
    [](const ::testing::TestParamInfo<WrapCase>& p) { return std::string(p.param.Name); });

// ---- The line cache

// Asking for lines in any order, across width changes and past the end,
// always gives what a fresh topic gives.
TEST(LineCacheTest, AnyOrderGivesTheSameLines) {
  const std::vector<Para> paragraphs = {
      {0, "\rHeading\r"}, {1, "The quick brown fox jumps over the lazy dog again and again.\r"},
      {0, "\r"}, {1, "Second paragraph with a fairly long wordwithoutbreaks in it.\r"}};
  auto topic = MakeTopic(paragraphs);
  const std::vector<std::pair<std::int16_t, std::int16_t>> requests = {
      {20, 1}, {20, 2}, {20, 3}, {20, 2}, {20, 40}, {20, 4}, {11, 4}, {11, 5}, {30, 5}, {30, 1},
      {30, 9}, {30, 99}, {30, 8}, {5, 7}, {5, 8}, {5, 30}, {5, 31}, {5, 6}};
  for (auto [width, n] : requests) {
    auto fresh = MakeTopic(paragraphs);
    fresh->SetWrapWidth(width);
    topic->SetWrapWidth(width);
    EXPECT_EQ(topic->LineAt(n), fresh->LineAt(n)) << "width " << width << " line " << n;
  }
}

TEST(LineCacheTest, NumbersBelowOneAreEmpty) {
  auto topic = MakeTopic({{0, "a\rb\r"}});
  EXPECT_EQ(topic->LineAt(2), "b");
  EXPECT_EQ(topic->LineAt(0), "");
  EXPECT_EQ(topic->LineAt(-5), "");
  EXPECT_EQ(topic->LineAt(1), "a");
}

// ---- Cross references

TCrossRefPlace PlaceOf(TTopicText& topic, std::int16_t pos, std::uint8_t length, std::int16_t width) {
  topic.AppendCrossRef({7, pos, length});
  topic.SetWrapWidth(width);
  return topic.CrossRefAt(topic.CrossRefCount());
}

TEST(CrossRefTest, FirstByteOfSecondWrappedLine) {
  auto topic = MakeTopic({{1, "aaaa bbbb\r"}});
  const TCrossRefPlace place = PlaceOf(*topic, 6, 4, 4);
  EXPECT_EQ(place.Column, 0);
  EXPECT_EQ(place.Line, 2);
  EXPECT_EQ(place.Length, 4);
  EXPECT_EQ(place.Target, 7);
}

TEST(CrossRefTest, OutOfRangeNumbersGiveZeros) {
  auto topic = MakeTopic({{1, "text\r"}});
  topic->AppendCrossRef({3, 1, 4});
  for (std::int16_t i : {0, 2, -1}) {
    const TCrossRefPlace place = topic->CrossRefAt(i);
    EXPECT_EQ(place.Line, 0);
    EXPECT_EQ(place.Target, 0);
  }
}

// For every byte of the text, the place found points at that byte in the
// lines that LineAt gives (CRs, which lines drop, excepted).
TEST(CrossRefTest, AgreesWithLineAtEverywhere) {
  const std::vector<Para> paragraphs = {{0, "\rTitle here\r"}, {1, ""}, {1, "alpha beta gamma delta\r"},
                                        {0, "x\r\r"}, {1, "longwordlongword end"}};
  std::string text;
  for (const Para& p : paragraphs) text += p.Text;
  for (std::int16_t width : {1, 3, 6, 11, 74}) {
    auto topic = MakeTopic(paragraphs);
    for (int pos = 1; pos <= static_cast<int>(text.size()); ++pos) {
      const char byte = text[static_cast<std::size_t>(pos - 1)];
      if (byte == kCr) continue;
      const TCrossRefPlace place = PlaceOf(*topic, static_cast<std::int16_t>(pos), 1, width);
      const std::string line = topic->LineAt(place.Line);
      ASSERT_LT(place.Column, static_cast<int>(line.size())) << "width " << width << " pos " << pos;
      EXPECT_EQ(line[static_cast<std::size_t>(place.Column)], byte) << "width " << width << " pos " << pos;
    }
  }
}

struct ClipCase {
  const char* Name;
  std::int16_t Pos;
  std::uint8_t Length;
  std::int16_t Column, Line;
  std::uint8_t ClippedLength;
};

class CrossRefClipTest : public ::testing::TestWithParam<ClipCase> {};

// The text is "ab\rcdef" (7 bytes): line 1 "ab", line 2 "cdef".
TEST_P(CrossRefClipTest, StaysInsideTheText) {
  const ClipCase& c = GetParam();
  auto topic = MakeTopic({{0, "ab\rcdef"}});
  const TCrossRefPlace place = PlaceOf(*topic, c.Pos, c.Length, 74);
  EXPECT_EQ(place.Column, c.Column);
  EXPECT_EQ(place.Line, c.Line);
  EXPECT_EQ(place.Length, c.ClippedLength);
}

INSTANTIATE_TEST_SUITE_P(Table, CrossRefClipTest,
                         ::testing::Values(ClipCase{"Inside", 4, 2, 0, 2, 2},
                                           ClipCase{"RunsPastTheEnd", 6, 200, 2, 2, 2},
                                           ClipCase{"PositionZero", 0, 3, 0, 1, 2},
                                           ClipCase{"NegativePosition", -300, 255, 0, 1, 0},
                                           ClipCase{"PastTheEnd", 500, 9, 3, 2, 0},
                                           ClipCase{"LargestPosition", 32767, 255, 3, 2, 0}),
                         [](const ::testing::TestParamInfo<ClipCase>& p) { return std::string(p.param.Name); });

TEST(CrossRefTest, EmptyTopicGivesAnEmptyPlace) {
  TTopicText topic;
  const TCrossRefPlace place = PlaceOf(topic, 1, 5, 74);
  EXPECT_EQ(place.Line, 0);
  EXPECT_EQ(place.Length, 0);
  EXPECT_EQ(place.Target, 7);
}

// ---- Stream limits

TEST(TopicTextStreamTest, TextOverTheLimitIsRefused) {
  TMemoryStream s;
  s.WriteInt16(2);
  s.WriteUint16(30000);
  s.WriteUint8(0);
  s.Write(std::string(30000, 'a').data(), 30000);
  s.WriteUint16(2768);  // 32,768 bytes together
  s.WriteUint8(0);
  s.Write(std::string(2768, 'b').data(), 2768);
  s.WriteInt16(0);
  s.Seek(0);
  TTopicText topic(s);
  EXPECT_EQ(s.Status, stError);
  EXPECT_EQ(topic.TextLength(), 30000);
}

TEST(TopicTextStreamTest, ReferenceCountsOutsideTheTableAreRefused) {
  for (std::int16_t count : {-1, 13108}) {
    TMemoryStream s;
    s.WriteInt16(0);
    s.WriteInt16(count);
    s.Seek(0);
    TTopicText topic(s);
    EXPECT_EQ(s.Status, stError) << count;
    EXPECT_EQ(topic.CrossRefCount(), 0);
  }
}

TEST(TopicTextStreamTest, NegativeParagraphCountMeansNone) {
  TMemoryStream s;
  s.WriteInt16(-4);
  s.WriteInt16(0);
  s.Seek(0);
  TTopicText topic(s);
  EXPECT_EQ(s.Status, stOk);
  EXPECT_EQ(topic.LineCount(), 0);
}

TEST(TopicTextStreamTest, WhatLoadWouldRefuseIsNotStored) {
  TTopicText topic;
  topic.AppendParagraph(TParagraphRec::New(0, std::string(32768, 'a')));
  TMemoryStream s;
  topic.Store(s);
  EXPECT_EQ(s.Status, stError);
  EXPECT_TRUE(s.Data().empty());
}

}  // namespace
