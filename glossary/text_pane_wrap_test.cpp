// SPDX-License-Identifier: BSD-2-Clause
// The glossary panes' line breaking, case by case: each text with its
// width and the display lines it gives.
#include "glossary/text_pane_wrap.h"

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

const std::string k28WithSpace = std::string(13, 'a') + " " + std::string(14, 'b');

const WrapCase kCases[] = {
    {"empty text", "", 28, {}},
    {"abc def in 4 columns", "abc def", 4, {"abc ", "def"}},
    {"a 40-character word in 28 columns", std::string(40, 'w'), 28, {std::string(27, 'w'), std::string(13, 'w')}},
    {"exactly 28 with one space: broken after it", k28WithSpace, 28, {std::string(13, 'a') + " ", std::string(14, 'b')}},
    {"fewer than the width: the rest", "Acre", 28, {"Acre"}},
    {"the last break within the width wins", "a b c d", 5, {"a b ", "c d"}},
    {"a carriage return ending a line is not drawn", "abc\rdef", 4, {"abc", "def"}},
    {"a carriage return inside a line is drawn", "a\rb cdefgh", 5, {"a\rb ", "cdef", "gh"}},
    {"a carriage return ending the text is not drawn", "ab\r", 28, {"ab"}},
    {"a line feed is a break and is drawn", "ab\ncd ef", 4, {"ab\n", "cd ", "ef"}},
    {"other control characters are drawn", "a\x01" "b", 28, {"a\x01" "b"}},
    {"width 1 still moves on", "ab", 1, {"a", "b"}},
};

TEST(TextPaneWrapTest, DisplayLines) {
  for (const WrapCase& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> got;
    for (std::size_t pos = 0; pos < c.text.size();) got.push_back(glossary::WrapLine(c.text, c.width, pos));
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(glossary::LineCount(c.text, c.width), static_cast<int>(c.lines.size()));
    for (std::size_t n = 1; n <= c.lines.size(); ++n) {
      EXPECT_EQ(glossary::LineAt(c.text, c.width, static_cast<int>(n)), c.lines[n - 1]) << n;
    }
    EXPECT_EQ(glossary::LineAt(c.text, c.width, static_cast<int>(c.lines.size()) + 1), "");
  }
}

}  // namespace
