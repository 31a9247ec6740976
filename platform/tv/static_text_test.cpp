// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/static_text.h"

#include "platform/tv/controls_test_support.h"

namespace {

struct TextCase {
  const char* name;
  std::string text;
  int width;
  std::vector<std::string> rows;
};

class StaticTextTest : public DialogTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(StaticTextTest, LaysOutLines) {
  const TextCase& c = GetParam();
  auto* view = new TStaticText(TRect(2, 2, 2 + c.width, 2 + static_cast<int>(c.rows.size())), c.text);
  dialog->Insert(view);
  ShowDialog();
  for (std::size_t y = 0; y < c.rows.size(); ++y) {
    std::string expected = c.rows[y] + std::string(static_cast<std::size_t>(c.width) - c.rows[y].size(), ' ');
    EXPECT_EQ(ViewRow(view, static_cast<int>(y)), expected) << "row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    StaticTexts, StaticTextTest,
    ::testing::Values(
        TextCase{"CarriageReturnsBreakLines", "Loading Data\r\rPlease Wait", 18, {"Loading Data", "", "Please Wait", ""}},
        TextCase{"LineFeedAfterReturnIsOneBreak", "one\r\ntwo", 6, {"one", "two"}},
        TextCase{"WrapsAtWordsKeepingLeadingBlanks",
                 "   That Is Incorrect    The correct answer is C.",
                 26,
                 {"   That Is Incorrect", "The correct answer is C."}},
        TextCase{"WordThatFillsTheLineExactly", "abcd efgh", 4, {"abcd", "efgh"}},
        TextCase{"WordWiderThanTheLineIsCut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        TextCase{"CentredLine", "\x03Hi", 10, {"    Hi"}},
        TextCase{"CentringLastsUntilTheReturn", "\x03" "ab cd\ref", 4, {" ab", " cd", "ef"}},
        TextCase{"CentredLineAfterABreak", "\r\x03" "Copyright\r\rAll rights", 15,
                 {"", "   Copyright", "", "All rights"}},
        TextCase{"TextBeyondTheViewIsNotShown", "a\rb\rc", 3, {"a", "b"}}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

using StaticTextColourTest = DialogTest;

TEST_F(StaticTextColourTest, BlackOnTheDialogsGray) {
  auto* view = new TStaticText(TRect(2, 2, 12, 3), "Note");
  dialog->Insert(view);
  ShowDialog();
  EXPECT_EQ(ViewAttr(view, 0, 0), 0x70);
  EXPECT_EQ(ViewAttr(view, 9, 0), 0x70);
}

}  // namespace
