// SPDX-License-Identifier: BSD-2-Clause
// The exam text pane's line breaking, case by case: each text with its
// width and the display lines it gives.
#include "exam/question_text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WrapCase {
  const char* what;
  std::string text;
  int width;
  std::vector<std::string> lines;
};

const WrapCase kCases[] = {
    {"empty text", "", 10, {}},
    {"fewer than the width left: the rest", "abc", 4, {"abc"}},
    {"exactly the width left is still broken", "abc def", 7, {"abc ", "def"}},
    {"exactly the width left, no break: cut one short", "abcdefg", 7, {"abcdef", "g"}},
    {"the last break within the width wins", "a b c d", 5, {"a b ", "c d"}},
    {"a break at the very width", "abc defg", 4, {"abc ", "def", "g"}},
    {"a word longer than the width", std::string(40, 'w'), 28, {std::string(27, 'w'), std::string(13, 'w')}},
    {"a carriage return ending a line is dropped", "abc\rdef", 4, {"abc", "def"}},
    {"a carriage return inside a line stays", "a\rb cdefgh", 5, {"a\rb ", "cdef", "gh"}},
    {"a carriage return ending the rest is dropped", "ab\r", 10, {"ab"}},
    {"a line feed is a break and stays", "ab\ncd ef", 4, {"ab\n", "cd ", "ef"}},
    {"a line may begin with a space", "a  b", 2, {"a ", " ", "b"}},
    {"width 1 still moves on", "ab", 1, {"a", "b"}},
};

TEST(QuestionTextWrapTest, DisplayLines) {
  for (const WrapCase& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> got;
    for (std::size_t pos = 0; pos < c.text.size();) got.push_back(exam::WrapLine(c.text, c.width, pos));
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(exam::LineCount(c.text, c.width), static_cast<int>(c.lines.size()));
    for (std::size_t n = 1; n <= c.lines.size(); ++n) {
      EXPECT_EQ(exam::NthLine(c.text, c.width, static_cast<int>(n)), c.lines[n - 1]) << n;
    }
    // Past the end of the text, and before the first line, lines are empty.
    EXPECT_EQ(exam::NthLine(c.text, c.width, static_cast<int>(c.lines.size()) + 1), "");
    EXPECT_EQ(exam::NthLine(c.text, c.width, 0), "");
  }
}

TEST(QuestionTextWrapTest, WrapLineAtTheEndGivesNothingAndStays) {
  std::size_t pos = 3;
  EXPECT_EQ(exam::WrapLine("abc", 5, pos), "");
  EXPECT_EQ(pos, 3u);
}

}  // namespace
