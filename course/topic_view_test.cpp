// SPDX-License-Identifier: BSD-2-Clause
// The topic view's index of cross references: every place, the first one
// below a line and the one under a cell agree with what the topic itself
// says (CrossRefAt, and a scan of the references in file order), for
// references in and out of order, clipped ones, empty paragraphs and
// every width; and the index follows a new width and a new topic.
#include "course/topic_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct IndexCase {
  const char* Name;
  std::vector<std::pair<std::uint8_t, std::string>> Paragraphs;
  std::vector<TCrossRefRec> Refs;
};

void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.Name; }

std::unique_ptr<TTopicText> MakeTopic(const IndexCase& c) {
  auto topic = std::make_unique<TTopicText>();
  for (const auto& [wrap, text] : c.Paragraphs) topic->AppendParagraph(TParagraphRec::New(wrap, text));
  for (const TCrossRefRec& ref : c.Refs) topic->AppendCrossRef(ref);
  return topic;
}

// One reference on every third byte of a wrapped text of 1,200 bytes.
IndexCase Dense() {
  IndexCase c{"Dense", {}, {}};
  std::string words;
  for (int i = 0; i < 120; ++i) words += "word " + std::to_string(i % 10) + "abc ";
  c.Paragraphs = {{0, "\rHeading\r"}, {1, words + "\r"}, {1, ""}, {1, words}};
  for (int pos = 1; pos < 2400; pos += 3) c.Refs.push_back({static_cast<std::int16_t>(pos), static_cast<std::int16_t>(pos), 4});
  return c;
}

const IndexCase kCases[] = {
    Dense(),
    {"OutOfLineOrder",
     {{1, "alpha beta gamma delta epsilon zeta eta theta\r"}, {0, "iota\rkappa\r"}},
     {{1, 40, 5}, {2, 1, 5}, {3, 48, 4}, {4, 7, 4}, {5, 40, 2}, {6, 7, 9}}},
    {"ClippedAndOverlapping",
     {{0, "ab\rcdef"}},
     {{1, -300, 255}, {2, 0, 3}, {3, 4, 2}, {4, 5, 1}, {5, 6, 200}, {6, 500, 9}, {7, 32767, 255}}},
    {"LongUnwrappedLines",
     {{0, std::string(300, 'x') + "\r" + std::string(20, 'y')}},
     {{1, 250, 10}, {2, 255, 3}, {3, 256, 3}, {4, 301, 1}, {5, 302, 5}}},
    {"EmptyTopic", {}, {{1, 1, 5}, {2, 9, 1}}},
    {"NoReferences", {{1, "text without any\r"}}, {}},
};

class CrossRefIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(CrossRefIndexTest, AgreesWithTheTopicAtEveryWidth) {
  auto topic = MakeTopic(GetParam());
  const int count = topic->CrossRefCount();
  TCrossRefIndex index;
  for (std::int16_t width : {1, 4, 11, 28, 46, 74, 300}) {
    topic->SetWrapWidth(width);
    index.Update(*topic);
    ASSERT_EQ(index.Count(), count);
    std::vector<TCrossRefPlace> want(static_cast<std::size_t>(count) + 1);  // from 1
    for (int k = 0; k <= count + 1; ++k) {
      const TCrossRefPlace w = topic->CrossRefAt(static_cast<std::int16_t>(k));
      if (k >= 1 && k <= count) want[static_cast<std::size_t>(k)] = w;
      const TCrossRefPlace got = index.At(k);
      EXPECT_EQ(got.Line, w.Line) << "width " << width << " reference " << k;
      EXPECT_EQ(got.Column, w.Column) << "width " << width << " reference " << k;
      EXPECT_EQ(got.Length, w.Length) << "width " << width << " reference " << k;
      EXPECT_EQ(got.Target, w.Target) << "width " << width << " reference " << k;
    }
    const int lines = topic->LineCount();
    for (int line = 0; line <= lines + 1; ++line) {
      // As a scan from the first reference in file order finds them.
      int below = 0;
      if (count > 0) {
        below = 1;
        while (below < count && want[static_cast<std::size_t>(below)].Line <= line) ++below;
      }
      EXPECT_EQ(index.FirstBelow(line), below) << "width " << width << " line " << line;
      std::vector<int> onLine;
      for (int k = 1; k <= count; ++k)
        if (want[static_cast<std::size_t>(k)].Line == line) onLine.push_back(k);
      for (int column = -1; column <= 257; ++column) {
        int under = 0;
        for (int k : onLine) {
          const TCrossRefPlace& p = want[static_cast<std::size_t>(k)];
          if (p.Column <= column && column < p.Column + p.Length) {
            under = k;
            break;
          }
        }
        ASSERT_EQ(index.Under(column, line), under) << "width " << width << " line " << line << " column " << column;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CrossRefIndexTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<IndexCase>& p) { return std::string(p.param.Name); });

// The view's index is the one of the topic on show, at the view's width.
TEST(TopicViewCrossRefsTest, FollowTheWidthAndTheTopic) {
  auto first = std::make_unique<TTopicText>();
  first->AppendParagraph(TParagraphRec::New(1, "aaaa bbbb cccc\r"));
  first->AppendCrossRef({1, 11, 4});  // "cccc"
  TTopicView view(TRect(0, 0, 20, 5), nullptr, nullptr, std::move(first));
  EXPECT_EQ(view.CrossRefs().At(1).Line, 1);
  EXPECT_EQ(view.CrossRefs().At(1).Column, 10);

  view.ChangeBounds(TRect(0, 0, 6, 5));  // "aaaa " "bbbb " "cccc"
  EXPECT_EQ(view.CrossRefs().At(1).Line, 3);
  EXPECT_EQ(view.CrossRefs().At(1).Column, 0);

  auto second = std::make_unique<TTopicText>();
  second->AppendParagraph(TParagraphRec::New(0, "x\ry\rzz\r"));
  second->AppendCrossRef({2, 5, 2});
  second->AppendCrossRef({3, 1, 1});
  view.ShowText(std::move(second));
  ASSERT_EQ(view.CrossRefs().Count(), 2);
  EXPECT_EQ(view.CrossRefs().At(1).Line, 3);
  EXPECT_EQ(view.CrossRefs().At(1).Target, 2);
  EXPECT_EQ(view.CrossRefs().At(2).Line, 1);
  EXPECT_EQ(view.CrossRefs().Under(0, 1), 2);
}

}  // namespace
