// SPDX-License-Identifier: BSD-2-Clause
// The course text window: paging with its end-of-section page and beep,
// what a page shows and in which colours, the fixed window, and the
// commands it holds back while it exists.
#include "course/course_window.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/commands.h"
#include "course/text_window_test_support.h"

namespace {

using topic_test::NumberedLines;
using topic_test::Topic;

// Topics 0 to 3; only 3 is ever shown.
std::vector<Topic> FourTopics() {
  return {{0, {{0, "zero\r"}}}, {1, {{0, "one\r"}}}, {2, {{0, "two\r"}}}, {3, {{0, "Page three\r"}}}};
}

class CourseWindowTest : public TextWindowTest {
 protected:
  TCourseWindow* OpenWindow(const std::vector<Topic>& topics, const std::string& title = "Valuation") {
    window = new TCourseWindow(Open<TCourseFile>(topics), title, TCourseView::FirstPage);
    TProgram::DeskTop->Insert(window);
    Step();
    return window;
  }
  std::string PageRow(int row) { return ViewRow(window->Viewer, row); }
  bool ShowsEndPage() {
    return PageRow(1).starts_with("You have reached the end of this section") &&
           PageRow(3).starts_with("Press <esc> to exit this section") && PageRow(4).starts_with("or <PgUp> to review");
  }

  TCourseWindow* window = nullptr;
};

TEST_F(CourseWindowTest, PagingPastTheLastTopicShowsTheEndPageWithABeepEachTime) {
  OpenWindow(FourTopics());
  ASSERT_TRUE(PageRow(0).starts_with("Page three"));
  EXPECT_EQ(Beeps(), 0);
  struct Case {
    std::uint16_t Key;
    std::int16_t Page;
    bool EndPage;
    int Beeps;  // in all so far
  };
  const Case cases[] = {
      {kbPgDn, 4, true, 1},  {kbPgDn, 5, true, 2},  {kbPgUp, 4, true, 3},
      {kbPgUp, 3, false, 3}, {kbPgUp, 3, false, 3},  // never before the first page
      {kbEnter, 4, true, 4},                          // Enter pages on as PgDn does
      {kbPgUp, 3, false, 4},
  };
  int step = 0;
  for (const Case& c : cases) {
    Key(c.Key);
    ++step;
    EXPECT_EQ(window->Viewer->PageNumber, c.Page) << "step " << step;
    EXPECT_EQ(ShowsEndPage(), c.EndPage) << "step " << step;
    if (!c.EndPage) {
      EXPECT_TRUE(PageRow(0).starts_with("Page three")) << "step " << step;
    }
    EXPECT_EQ(Beeps(), c.Beeps) << "step " << step;
    // The end of a section is an event to notice: each beep is marked.
    EXPECT_EQ(screen.Recorder().Attentions().size(), static_cast<std::size_t>(c.Beeps)) << "step " << step;
  }
  for (const textscreen::Tone& tone : screen.Recorder().Tones()) {
    EXPECT_EQ(tone.Hz, 150);
    EXPECT_EQ(tone.DurationMs, 150);
  }
}

TEST_F(CourseWindowTest, TheEndPageIsFiveLinesFirstOneEmpty) {
  OpenWindow(FourTopics());
  Key(kbPgDn);
  EXPECT_EQ(window->Viewer->Topic->LineCount(), 5);
  EXPECT_EQ(PageRow(0), std::string(74, ' '));
  EXPECT_EQ(PageRow(2), std::string(74, ' '));
  EXPECT_EQ(PageRow(5), std::string(74, ' '));
}

TEST_F(CourseWindowTest, StatusLineCommandsPageAsTheKeysDo) {
  OpenWindow(FourTopics());
  Command(cmNextItem);
  EXPECT_EQ(window->Viewer->PageNumber, 4);
  EXPECT_TRUE(ShowsEndPage());
  Command(cmPrevItem);
  EXPECT_EQ(window->Viewer->PageNumber, 3);
  Command(cmPrevItem);
  EXPECT_EQ(window->Viewer->PageNumber, 3);
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(CourseWindowTest, OtherKeysAreLeftAlone) {
  OpenWindow({{3, {NumberedLines(30)}}});
  for (std::uint16_t k : {kbDown, kbCtrlPgDn, kbEnd, kbRight, kbTab}) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = k;
    window->Viewer->HandleEvent(e);
    EXPECT_EQ(e.What, evKeyDown) << std::hex << k;
  }
  EXPECT_EQ(window->Viewer->Delta, TPoint(0, 0));
  EXPECT_EQ(window->Viewer->PageNumber, 3);
}

TEST_F(CourseWindowTest, APageShowsItsFirst21LinesAnd74Columns) {
  std::string wide(80, 'w');
  wide.replace(73, 1, "E");  // the last column shown
  OpenWindow({{3, {NumberedLines(30), {0, wide + "\r"}}}});
  EXPECT_EQ(window->Viewer->Size, TPoint(74, 21));
  EXPECT_EQ(PageRow(0).substr(0, 7), "line 1 ");
  EXPECT_EQ(PageRow(20).substr(0, 8), "line 21 ");
  // The row under the page is the frame.
  TPoint below = window->Viewer->MakeGlobal({0, 21});
  EXPECT_EQ(screen.RowBytes(below.Y).substr(static_cast<std::size_t>(below.X), 3), "\xCD\xCD\xCD");
  // Line 31 is never reached, however far one tries to scroll.
  screen.PushMouse(textscreen::InputType::MouseWheel, {40, 12});
  Step();
  EXPECT_EQ(window->Viewer->Delta, TPoint(0, 0));
}

TEST_F(CourseWindowTest, WrappedTextBreaksAt74Columns) {
  // 70 characters, a space, then a word that does not fit.
  OpenWindow({{3, {{1, std::string(70, 'a') + " bbbbbbbbbb\r"}}}});
  EXPECT_EQ(PageRow(0), std::string(70, 'a') + "    ");
  EXPECT_EQ(PageRow(1).substr(0, 11), "bbbbbbbbbb ");
}

TEST_F(CourseWindowTest, CrossReferencesAreColouredTheFirstAsSelected) {
  OpenWindow({{3, {{0, "See {one:4} and {two:5}\r{three:6} here\r"}}}});
  auto* v = window->Viewer;
  struct Case {
    int X, Y;
    std::uint8_t Entry;
  };
  const Case cases[] = {
      {0, 0, 77}, {3, 0, 77}, {4, 0, 79}, {6, 0, 79}, {7, 0, 77}, {12, 0, 78}, {14, 0, 78},
      {15, 0, 77}, {0, 1, 78}, {4, 1, 78}, {5, 1, 77}, {73, 1, 77}, {0, 2, 77},
  };
  for (const Case& c : cases) EXPECT_EQ(ViewAttr(v, c.X, c.Y), c.Entry) << c.X << "," << c.Y;
  // The frame takes the window's first entries: active frame and its icons.
  EXPECT_EQ(screen.AttrAt(window->MakeGlobal({0, 0}).X, window->MakeGlobal({0, 0}).Y), 73);
  EXPECT_EQ(screen.AttrAt(window->MakeGlobal({3, 0}).X, window->MakeGlobal({3, 0}).Y), 74);
}

TEST_F(CourseWindowTest, FixedCentredWindowWithTitleAndCloseIconOnly) {
  OpenWindow(FourTopics(), "Finance");
  EXPECT_EQ(window->GetBounds(), TRect(1, 0, 79, 23));
  EXPECT_EQ(window->Flags, wfClose);
  TPoint top = window->MakeGlobal({0, 0});
  std::string frame = screen.RowBytes(top.Y).substr(static_cast<std::size_t>(top.X), 78);
  EXPECT_EQ(frame.substr(0, 6), "\xC9\xCD[\xFE]\xCD");
  EXPECT_NE(frame.find(" Finance "), std::string::npos);
  EXPECT_EQ(frame.substr(70), std::string(7, '\xCD') + "\xBB");  // no zoom icon, no number
  TPoint corner = window->MakeGlobal({77, 22});
  EXPECT_EQ(screen.RowBytes(corner.Y).substr(static_cast<std::size_t>(corner.X - 1), 2), "\xCD\xBC");

  // Dragging the title bar, the corner, or Ctrl-F5: it stays as it is.
  TPoint title = window->MakeGlobal({30, 0});
  screen.PushMouse(textscreen::InputType::MouseDown, {title.X, title.Y});
  screen.PushMouse(textscreen::InputType::MouseMove, {title.X - 5, title.Y + 3});
  screen.PushMouse(textscreen::InputType::MouseUp, {title.X - 5, title.Y + 3}, 0);
  screen.PushMouse(textscreen::InputType::MouseDown, {corner.X, corner.Y});
  screen.PushMouse(textscreen::InputType::MouseMove, {corner.X - 9, corner.Y - 5});
  screen.PushMouse(textscreen::InputType::MouseUp, {corner.X - 9, corner.Y - 5}, 0);
  screen.PushKey(kbCtrlF5);  // would start moving by keyboard: Left moves, Enter keeps
  screen.PushKey(kbLeft);
  screen.PushKey(kbEnter);
  Step();
  EXPECT_EQ(window->GetBounds(), TRect(1, 0, 79, 23));
}

TEST_F(CourseWindowTest, CommandsAreHeldBackWhileTheWindowExists) {
  const std::uint16_t heldBack[] = {cmQuit,         cmAbout,          cmMathExam,      cmPrinciplesExam,
                                    cmValuationExam, cmFinanceExam,   cmSpecialExam,   cmFinalExam,
                                    cmIntroduction, cmStrategies,     cmPrinciplesStudy, cmFinanceStudy,
                                    cmValuationStudy, cmSpecialStudy};
  const std::uint16_t keptOn[] = {cmGlossary, cmCalculator, cmContextHelp};
  struct Way {
    const char* Name;
    std::function<void()> Close;
  };
  const Way ways[] = {
      {"Esc", [this] { Key(kbEsc); }},
      {"the Esc Exit item's command", [this] { Command(cmClose); }},
      {"the close icon",
       [this] {
         TPoint icon = window->MakeGlobal({3, 0});
         screen.PushClick({icon.X, icon.Y});
         Step();
       }},
  };
  for (const Way& way : ways) {
    OpenWindow(FourTopics());
    for (auto c : heldBack) EXPECT_FALSE(TView::CommandEnabled(c)) << way.Name << " " << c;
    for (auto c : keptOn) EXPECT_TRUE(TView::CommandEnabled(c)) << way.Name << " " << c;
    way.Close();
    EXPECT_EQ(TProgram::DeskTop->Current, nullptr) << way.Name << ": the window is still there";
    for (auto c : heldBack) EXPECT_TRUE(TView::CommandEnabled(c)) << way.Name << " " << c;
  }
}

TEST_F(CourseWindowTest, ARefusedWindowGivesTheCommandsBack) {
  TMemoryCap::SimulateLowMemory(true);
  auto* w = new TCourseWindow(Open<TCourseFile>(FourTopics()), "Finance", TCourseView::FirstPage);
  EXPECT_FALSE(TView::CommandEnabled(cmFinanceStudy));
  EXPECT_EQ(app.ValidView(w), nullptr);
  TMemoryCap::SimulateLowMemory(false);
  EXPECT_TRUE(TView::CommandEnabled(cmFinanceStudy));
  EXPECT_TRUE(TView::CommandEnabled(cmQuit));
}

TEST_F(CourseWindowTest, AFileWithoutTheSignatureOpensOnTheEndPage) {
  window = new TCourseWindow(std::make_unique<TCourseFile>(std::make_unique<TMemoryStream>(
                                 std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'f', 'i', 'l', 'e'})),
                             "Finance", TCourseView::FirstPage);
  EXPECT_EQ(Beeps(), 1);
  TProgram::DeskTop->Insert(window);
  Step();
  EXPECT_TRUE(ShowsEndPage());
}

TEST_F(CourseWindowTest, PagingStopsAtTheLastTopicNumber) {
  OpenWindow(FourTopics());
  window->Viewer->PageNumber = INT16_MAX - 1;
  Key(kbPgDn);
  Key(kbPgDn);
  EXPECT_EQ(window->Viewer->PageNumber, INT16_MAX);
  EXPECT_TRUE(ShowsEndPage());
  EXPECT_EQ(Beeps(), 2);
  Key(kbPgUp);
  EXPECT_EQ(window->Viewer->PageNumber, INT16_MAX - 1);
}

}  // namespace

namespace {

TEST_F(CourseWindowTest, AWindowThatFollowsItsPagesNumbersThemInItsBottomBorderAndReportsEach) {
  OpenWindow({{3, {{0, "Page three\r"}}}, {4, {{0, "Page four\r"}}}});
  ASSERT_EQ(TCourseView::PageCountOf(*window->Viewer->File), 2);
  const int bottom = window->MakeGlobal({0, window->Size.Y - 1}).Y;
  const std::string plain = screen.RowBytes(bottom);
  EXPECT_EQ(plain.find("Page"), std::string::npos);  // not without FollowPages
  std::vector<int> reported;
  window->FollowPages(2, [&](int page) { reported.push_back(page); });
  Step();
  // Right-aligned two cells before the corner, in the title's colour.
  const int right = window->MakeGlobal({window->Size.X - 3, 0}).X;
  EXPECT_EQ(screen.RowBytes(bottom).substr(right - 13, 13), " Page 1 of 2 ");
  EXPECT_EQ(screen.AttrAt(right - 12, bottom), 73);
  Key(kbPgDn);
  EXPECT_EQ(screen.RowBytes(bottom).substr(right - 13, 13), " Page 2 of 2 ");
  Key(kbPgDn);  // the end page: no number, reported as the last page
  EXPECT_TRUE(ShowsEndPage());
  EXPECT_EQ(screen.RowBytes(bottom), plain);
  Key(kbPgUp);
  EXPECT_EQ(reported, (std::vector<int>{1, 2, 2, 2}));
}

TEST_F(CourseWindowTest, TheMarksForLinesAboveAndBelowTakeTheIconsColour) {
  screen.PushResize({80, 24});
  Step();
  OpenWindow({{3, {NumberedLines(21)}}});
  const TPoint first = window->Viewer->MakeGlobal({0, 0});
  const int x = window->MakeGlobal({window->Size.X - 1, 0}).X;
  const int last = first.Y + window->Viewer->Size.Y - 1;
  ASSERT_EQ(screen.RowBytes(last)[static_cast<std::size_t>(x)], '\x1F');
  // The close icon's colour, as the frame's own icons have.
  EXPECT_EQ(screen.AttrAt(x, last), screen.AttrAt(window->MakeGlobal({3, 0}).X, window->MakeGlobal({3, 0}).Y));
}

}  // namespace
