// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/message_box.h"

#include "platform/tv/test_app.h"
#include "platform/tv/window.h"

namespace {

using MessageBoxTest = AppTest;

// The box is 40 by 9, centred on the 80 by 23 desktop below the menu row:
// screen columns 20 to 59, rows 8 to 16.
constexpr int kLeft = 20, kTop = 8;

// What the screen showed while the box waited for its first key.
struct Shown {
  std::vector<std::string> rows;
  std::vector<std::uint8_t> attrs;
};

TEST_F(MessageBoxTest, CentredBoxWithTitleTextAndButtonRow) {
  Shown shown;
  screen.OnInputExhausted([&] {
    if (shown.rows.empty()) {
      for (int y = kTop; y < kTop + 9; ++y) shown.rows.push_back(screen.RowBytes(y).substr(kLeft, 40));
      shown.attrs = {screen.AttrAt(kLeft + 3, kTop + 2), screen.AttrAt(kLeft + 16, kTop + 6)};
    }
    screen.PushKey(kbEsc);
  });
  MessageBox("Could not open help file.", mfError | mfOKButton);
  ASSERT_EQ(shown.rows.size(), 9u);
  EXPECT_NE(shown.rows[0].find(" Error "), std::string::npos) << shown.rows[0];
  EXPECT_EQ(shown.rows[2].substr(3, 25), "Could not open help file.");
  EXPECT_EQ(shown.rows[6].substr(15, 10), "    OK   \xDC");  // one button, centred
  EXPECT_EQ(shown.attrs[0], 0x70);  // the text on the dialog's gray
  EXPECT_EQ(shown.attrs[1], 0x2F);  // the focused default button
}

TEST_F(MessageBoxTest, ButtonsStandInARowInFlagOrder) {
  std::string row;
  screen.OnInputExhausted([&] {
    if (row.empty()) row = screen.RowBytes(kTop + 6).substr(kLeft, 40);
    screen.PushKey(kbEsc);
  });
  MessageBox("Save the changes?", mfConfirmation | mfYesButton | mfNoButton | mfCancelButton);
  // Three buttons of 10 with gaps of 2: from column 3.
  EXPECT_EQ(row.substr(3, 34), "   Yes   \xDC" "  " "    No   \xDC" "  " "  Cancel \xDC");
}

TEST_F(MessageBoxTest, TitleFollowsTheStyle) {
  std::vector<std::string> titles;
  screen.OnInputExhausted([&] {
    titles.push_back(screen.RowBytes(kTop).substr(kLeft, 40));
    screen.PushKey(kbEsc);
  });
  for (std::uint16_t style : {mfWarning, mfError, mfInformation, mfConfirmation}) MessageBox("x", style | mfOKButton);
  ASSERT_EQ(titles.size(), 4u);
  EXPECT_NE(titles[0].find(" Warning "), std::string::npos);
  EXPECT_NE(titles[1].find(" Error "), std::string::npos);
  EXPECT_NE(titles[2].find(" Information "), std::string::npos);
  EXPECT_NE(titles[3].find(" Confirm "), std::string::npos);
}

struct AnswerCase {
  const char* name;
  std::uint16_t flags;
  std::vector<std::uint16_t> keys;
  std::uint16_t expected;
};

class MessageBoxAnswerTest : public AppTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, ReturnsTheCommandOfTheButton) {
  const AnswerCase& c = GetParam();
  for (std::uint16_t k : c.keys) screen.PushKey(k);
  EXPECT_EQ(MessageBox("Question", c.flags), c.expected);
  // The box is gone: only the background is left on the desktop.
  EXPECT_EQ(TProgram::DeskTop->Subviews().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBoxAnswerTest,
    ::testing::Values(AnswerCase{"EnterPressesOK", mfError | mfOKButton, {kbEnter}, cmOK},
                      AnswerCase{"LetterOfOK", mfError | mfOKButton, {'k'}, cmOK},
                      AnswerCase{"EscCancels", mfError | mfOKButton, {kbEsc}, cmCancel},
                      AnswerCase{"EnterPressesTheFirstButton", mfYesButton | mfNoButton, {kbEnter}, cmYes},
                      AnswerCase{"AltLetter", mfYesButton | mfNoButton, {kbAltN}, cmNo},
                      AnswerCase{"PlainLetter", mfYesButton | mfNoButton, {'y'}, cmYes},
                      AnswerCase{"TabThenEnter", mfYesNoCancel, {kbTab, kbEnter}, cmNo},
                      AnswerCase{"SpaceOnCancel", mfYesNoCancel, {kbTab, kbTab, kbSpace}, cmCancel}),
    [](const ::testing::TestParamInfo<AnswerCase>& param) { return std::string(param.param.name); });

TEST_F(MessageBoxTest, ClickOnAButton) {
  // The second of two buttons: box columns 21 to 30, so screen column 43.
  screen.PushClick({kLeft + 23, kTop + 6});
  EXPECT_EQ(MessageBox("Question", mfYesButton | mfNoButton), cmNo);
}

TEST_F(MessageBoxTest, RectVersionUsesTheGivenBounds) {
  std::string top;
  screen.OnInputExhausted([&] {
    if (top.empty()) top = screen.RowBytes(3);
    screen.PushKey(kbEnter);
  });
  EXPECT_EQ(MessageBoxRect(TRect(0, 2, 50, 12), "Wide", mfInformation | mfOKButton), cmOK);
  EXPECT_EQ(top.substr(0, 1), "\xC9");  // the frame's corner at the given place
  EXPECT_NE(top.find(" Information "), std::string::npos);
}

TEST_F(MessageBoxTest, ToFitKeepsTheStandardBoxOrGrowsToShowEveryLine) {
  std::vector<std::string> rows;
  auto capture = [&] {
    rows.clear();
    for (int y = 0; y < 25; ++y) rows.push_back(screen.RowBytes(y));
  };
  screen.OnInputExhausted([&] {
    if (rows.empty()) capture();
    screen.PushKey(kbEnter);
  });
  MessageBoxToFit("Could not open help file.", mfError | mfOKButton);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[kTop + 2].substr(kLeft + 3, 25), "Could not open help file.");  // as MessageBox

  // Eight lines, the widest 49 columns: a box of 54 by 13, centred on the
  // desktop (rows 1 to 23), with each line where it was written.
  const std::string wide = " /a/rather/long/directory/name/for/data/files/xyz";
  std::string text = "Could not open help file.\r\rLooked for help.HLP in:\r";
  for (int i = 0; i < 5; ++i) text += wide + "\r";
  rows.clear();
  MessageBoxToFit(text, mfError | mfOKButton);
  ASSERT_EQ(rows.size(), 25u);
  const int left = (80 - 54) / 2, top = 1 + (23 - 13) / 2;
  EXPECT_EQ(rows[static_cast<std::size_t>(top)].substr(static_cast<std::size_t>(left), 1), "\xC9");
  EXPECT_EQ(rows[static_cast<std::size_t>(top)].substr(static_cast<std::size_t>(left + 53), 1), "\xBB");
  EXPECT_EQ(rows[static_cast<std::size_t>(top + 12)].substr(static_cast<std::size_t>(left), 1), "\xC8");
  EXPECT_EQ(rows[static_cast<std::size_t>(top + 2)].substr(static_cast<std::size_t>(left + 3), 25), "Could not open help file.");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(rows[static_cast<std::size_t>(top + 5 + i)].substr(static_cast<std::size_t>(left + 3), wide.size()), wide);
  EXPECT_NE(rows[static_cast<std::size_t>(top + 10)].find("OK"), std::string::npos);  // the buttons below the text
}

TEST_F(MessageBoxTest, AGrownBoxIsCentredToTheCell) {
  // Seven lines, the widest of 67 or 68 columns: boxes of 74 columns (73
  // would stand a column nearer the left edge than the right) and of 13
  // rows on the desktop's 23 (12 would stand a row nearer the top).
  for (int width : {67, 68}) {
    SCOPED_TRACE(width);
    std::string text(static_cast<std::size_t>(width), 'x');
    for (int i = 0; i < 6; ++i) text += "\rline";
    std::vector<std::string> rows;
    screen.OnInputExhausted([&] {
      if (rows.empty())
        for (int y = 0; y < 25; ++y) rows.push_back(screen.RowBytes(y));
      screen.PushKey(kbEnter);
    });
    MessageBoxToFit(text, mfError | mfOKButton);
    ASSERT_EQ(rows.size(), 25u);
    int top = -1, bottom = -1;
    for (int y = 0; y < 25; ++y) {
      if (rows[static_cast<std::size_t>(y)].find('\xC9') != std::string::npos && top < 0) top = y;
      if (rows[static_cast<std::size_t>(y)].find('\xC8') != std::string::npos) bottom = y;
    }
    ASSERT_GE(top, 0);
    const std::string& edge = rows[static_cast<std::size_t>(top)];
    EXPECT_EQ(edge.find('\xC9'), 79 - edge.rfind('\xBB')) << edge;
    EXPECT_EQ(top - 1, 23 - bottom) << "rows above and below on the desktop";
  }
}

// A path too long for any box: 115 characters, as the current directory
// may be.
std::string LongPath() {
  std::string path = "/home/learner";
  while (path.size() < 100) path += "/study-material";
  path += "/x";
  return path + std::string(115 - path.size(), 'y');
}

TEST(MessageBoxToFitSizes, BreaksLinesTooWideForTheScreenAndShowsEveryLine) {
  const std::string path = LongPath();
  ASSERT_EQ(path.size(), 115u);
  const std::vector<std::string> lines = {"Could not open appraisa.stm file.", "", "Looked for appraisa.stm in:",
                                          " /nowhere/first", " " + path + " (the current directory)",
                                          " /usr/local/share/tamso", " /usr/share/tamso", " /opt/tamso/share/tamso"};
  std::string text;
  for (const std::string& line : lines) text += line + "\r";
  for (const textscreen::Size size : {textscreen::Size{80, 25}, textscreen::Size{80, 24}}) {
    SCOPED_TRACE(std::to_string(size.Rows) + " rows");
    textscreen::HeadlessScreen screen(size);
    TestApp app(screen);
    std::vector<std::string> rows;
    screen.OnInputExhausted([&] {
      if (rows.empty())
        for (int y = 0; y < size.Rows; ++y) rows.push_back(screen.RowBytes(y));
      screen.PushKey(kbEnter);
    });
    MessageBoxToFit(text, mfError | mfOKButton);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(size.Rows));

    // The box is the desktop's width; its text starts 3 columns in, 2 rows down.
    int top = -1;
    for (int y = 1; y < size.Rows - 1 && top < 0; ++y)
      if (rows[static_cast<std::size_t>(y)].find(" Error ") != std::string::npos) top = y;
    ASSERT_GE(top, 1);
    int bottom = top + 1;
    while (bottom < size.Rows - 1 && rows[static_cast<std::size_t>(bottom)][0] != '\xC8') ++bottom;
    ASSERT_LT(bottom, size.Rows - 1) << "the box's bottom edge stands on the desktop";
    std::vector<std::string> shown;
    for (int y = top + 2; y < bottom - 2; ++y) {
      std::string row = rows[static_cast<std::size_t>(y)].substr(3, 75);
      shown.push_back(row.erase(row.find_last_not_of(' ') + 1));
    }
    // Every line, the long one in two: the first part ends after a '/' and
    // the rest stands deeper than the item.
    ASSERT_GE(shown.size(), lines.size() + 1) << "text rows between the top and the buttons";
    for (std::size_t i = lines.size() + 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], "");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(shown[i], lines[i]);
    EXPECT_EQ(shown[4].back(), '/') << shown[4];
    EXPECT_EQ(shown[5].substr(0, 3), "   ") << shown[5];
    EXPECT_NE(shown[5][3], ' ') << shown[5];
    EXPECT_EQ(shown[4] + shown[5].substr(3), lines[4]);
    for (std::size_t i = 5; i < lines.size(); ++i) EXPECT_EQ(shown[i + 1], lines[i]);
    EXPECT_NE(rows[static_cast<std::size_t>(bottom - 2)].find("OK"), std::string::npos);
  }
}

TEST_F(MessageBoxTest, BoxesOverBoxesGiveBackTheFocusAndTheWindowCommands) {
  // A window, a modal dialog over it, a message over the dialog. Closing
  // each must leave the one below current and selected, with cmClose (which
  // Esc or F4 become through a status line) still enabled.
  class Asker : public TView {  // shows the message on F3, as a command handler would
   public:
    Asker() : TView(TRect(1, 1, 5, 2)) { Options |= ofSelectable; }
    void HandleEvent(TEvent& e) override {
      TView::HandleEvent(e);
      if (e.What == evKeyDown && e.KeyCode == kbF3) {
        ClearEvent(e);
        MessageBox("Over the dialog", mfError | mfOKButton);
      }
    }
  };
  auto* window = new TWindow(TRect(40, 2, 70, 12), "Below", 1);
  TProgram::DeskTop->Insert(window);
  auto* dialog = new TDialog(TRect(0, 0, 30, 10), "Modal");
  dialog->HelpCtx = 77;
  dialog->Insert(new Asker);
  int round = 0;
  std::uint16_t helpCtx = 0;
  bool selected = false, closeEnabled = false;
  screen.OnInputExhausted([&] {
    switch (round++) {
      case 0: screen.PushKey(kbF3); break;     // the message opens
      case 1: screen.PushKey(kbEnter); break;  // and closes
      case 2:
        helpCtx = app.GetHelpCtx();
        selected = dialog->GetState(sfSelected);
        closeEnabled = TView::CommandEnabled(cmClose);
        screen.PushKey(kbEsc);
        break;
      default: screen.PushKey(kbEsc); break;
    }
  });
  TProgram::DeskTop->ExecView(dialog);
  Destroy(dialog);
  EXPECT_GE(round, 3);
  EXPECT_EQ(helpCtx, 77);
  EXPECT_TRUE(selected);
  EXPECT_TRUE(closeEnabled);
  EXPECT_EQ(TProgram::DeskTop->Current, window);
  EXPECT_TRUE(window->GetState(sfSelected));
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
}

}  // namespace
