// SPDX-License-Identifier: BSD-2-Clause
// The context help window: selecting and following cross references by key
// and mouse, scrolling to the selection, rewrapping on resize, the no-help
// page, and closing a modal run.
#include "course/context_help_window.h"

#include <gtest/gtest.h>

#include <functional>

#include "course/text_window_test_support.h"
#include "platform/tv/scroll_bar.h"

namespace {

using topic_test::NumberedLines;
using topic_test::Topic;

// Topic 0 has three cross references: to topic 1, to topic 7 (absent) and
// to topic 2. Topic 1 starts with two of its own.
std::vector<Topic> SmallHelp() {
  return {
      {0, {{0, "Start {first:1} then\r{missing:7} and {second:2}\r"}}},
      {1, {{0, "Topic one\r{back:0} {two:2}\r"}}},
      {2, {{0, "Topic two, no references\r"}}},
  };
}

class HelpWindowTest : public TextWindowTest {
 protected:
  TContextHelpWindow* OpenWindow(const std::vector<Topic>& topics, std::int16_t topic = 0) {
    window = new TContextHelpWindow(Open<TContextHelpFile>(topics), topic);
    TProgram::DeskTop->Insert(window);
    Step();
    return window;
  }
  TContextHelpView* View() { return window->Viewer; }
  std::string HelpRow(int row) { return ViewRow(View(), row); }
  void Click(int x, int y, bool doubleClick = false) {
    TPoint at = View()->MakeGlobal({x, y});
    screen.PushClick({at.X, at.Y}, doubleClick);
    Step();
  }

  TContextHelpWindow* window = nullptr;
};

TEST_F(HelpWindowTest, WindowIsCentredWithBothBarsAndAViewOf46By16) {
  OpenWindow(SmallHelp());
  EXPECT_EQ(window->Size, TPoint(50, 18));
  EXPECT_EQ(window->Title, "Help");
  EXPECT_EQ(window->Flags, wfMove | wfGrow | wfClose | wfZoom);
  EXPECT_EQ(View()->GetBounds(), TRect(2, 1, 48, 17));
  ASSERT_NE(View()->HScrollBar, nullptr);
  ASSERT_NE(View()->VScrollBar, nullptr);
  EXPECT_EQ(View()->HScrollBar->Max, 78 - 46);  // the text can go 32 columns to the right
  EXPECT_NE(View()->HScrollBar->Options & ofPostProcess, 0);
  EXPECT_NE(View()->VScrollBar->Options & ofPostProcess, 0);
  EXPECT_EQ(HelpRow(0).substr(0, 17), "Start first then ");
  // The window's palette: frame, text, reference, selected reference.
  EXPECT_EQ(ViewAttr(View(), 0, 0), 69);
  EXPECT_EQ(ViewAttr(View(), 6, 0), 71);
  EXPECT_EQ(ViewAttr(View(), 0, 1), 70);
  EXPECT_EQ(screen.AttrAt(window->MakeGlobal({0, 0}).X, window->MakeGlobal({0, 0}).Y), 65);
}

TEST_F(HelpWindowTest, TabAndShiftTabGoRoundTheReferences) {
  OpenWindow(SmallHelp());
  struct Case {
    std::uint16_t Key;
    std::int16_t Selected;
  };
  const Case cases[] = {
      {kbTab, 2}, {kbTab, 3}, {kbTab, 1},  // from the last to the first
      {kbShiftTab, 3},                     // from the first to the last
      {kbShiftTab, 2}, {kbShiftTab, 1},
  };
  for (const Case& c : cases) {
    Key(c.Key);
    EXPECT_EQ(View()->Selected, c.Selected);
  }
  // The selected colour follows the selection: "second" is reference 3.
  Key(kbShiftTab);
  EXPECT_EQ(ViewAttr(View(), 14, 1), 71);
  EXPECT_EQ(ViewAttr(View(), 6, 0), 70);
}

TEST_F(HelpWindowTest, EnterFollowsTheSelectedReference) {
  OpenWindow(SmallHelp());
  Key(kbTab);
  Key(kbTab);  // "second", to topic 2
  Key(kbEnter);
  EXPECT_EQ(HelpRow(0).substr(0, 24), "Topic two, no references");
  Destroy(window);
  OpenWindow(SmallHelp());
  Key(kbEnter);  // "first", to topic 1
  EXPECT_EQ(HelpRow(0).substr(0, 9), "Topic one");
  EXPECT_EQ(View()->Selected, 1);
  EXPECT_EQ(ViewAttr(View(), 0, 1), 71);  // its first reference is the selected one
  EXPECT_EQ(ViewAttr(View(), 5, 1), 70);
}

TEST_F(HelpWindowTest, AReferenceWithoutATopicShowsTheNoHelpPage) {
  OpenWindow(SmallHelp());
  Key(kbTab);  // "missing", to topic 7
  Key(kbEnter);
  EXPECT_EQ(HelpRow(0), std::string(46, ' '));
  EXPECT_EQ(HelpRow(1), " No help available in this context." + std::string(11, ' '));
  EXPECT_EQ(View()->Topic->LineCount(), 2);
  EXPECT_EQ(Beeps(), 0);  // unlike the end of a course section
}

TEST_F(HelpWindowTest, ContextsWithoutATopicShowTheNoHelpPage) {
  for (std::int16_t context : {std::int16_t{3}, std::int16_t{-1}, std::int16_t{32767}}) {
    OpenWindow(SmallHelp(), context);
    EXPECT_EQ(HelpRow(1), " No help available in this context." + std::string(11, ' ')) << context;
    Destroy(window);
  }
}

TEST_F(HelpWindowTest, WithoutReferencesTheKeysDoNothingButAreTaken) {
  OpenWindow({{0, {NumberedLines(40)}}});
  View()->ScrollTo(0, 10);
  for (std::uint16_t k : {kbTab, kbShiftTab, kbShiftTab, kbEnter, kbTab}) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = k;
    View()->HandleEvent(e);
    EXPECT_EQ(e.What, evNothing) << std::hex << k;
    EXPECT_EQ(View()->Delta, TPoint(0, 10)) << std::hex << k;
    EXPECT_EQ(View()->Selected, 1);
    EXPECT_EQ(View()->Topic->LineAt(1), "line 1");
  }
}

TEST_F(HelpWindowTest, AClickSelectsADoubleClickFollows) {
  OpenWindow(SmallHelp());
  struct Case {
    int X, Y;
    bool Double;
    std::int16_t Selected;
    const char* FirstRow;
  };
  const Case cases[] = {
      {16, 1, false, 3, "Start first then"},  // on "second"
      {1, 0, false, 3, "Start first then"},   // plain text: nothing changes
      {11, 0, false, 3, "Start first then"},  // the blank right after "first"
      {6, 0, false, 1, "Start first then"},   // the first letter of "first"
      {10, 0, true, 1, "Topic one"},          // its last letter, twice
  };
  for (const Case& c : cases) {
    Click(c.X, c.Y, c.Double);
    EXPECT_EQ(View()->Selected, c.Selected) << c.X << "," << c.Y;
    EXPECT_TRUE(HelpRow(0).starts_with(c.FirstRow)) << c.X << "," << c.Y << ": " << HelpRow(0);
  }
}

TEST_F(HelpWindowTest, AClickCountsTheScrolledPart) {
  // Line 30 holds a reference at column 40; the view is scrolled as far
  // as it goes, 10 columns in, which shows line 30 on its last row.
  std::string text;
  for (int i = 1; i < 30; ++i) text += "text\r";
  text += std::string(40, ' ') + "{far:2}\r";
  OpenWindow({{0, {{0, text}}}, {2, {{0, "Topic two\r"}}}});
  View()->ScrollTo(10, 29);
  Step();
  ASSERT_EQ(View()->Delta, TPoint(10, 30 - 16));
  Click(29, 15, true);  // column 39: just before it
  EXPECT_TRUE(HelpRow(15).starts_with(std::string(30, ' ') + "far"));
  Click(30, 15, true);
  EXPECT_TRUE(HelpRow(0).starts_with("Topic two"));
  EXPECT_EQ(View()->Delta, TPoint(0, 0));
}

TEST_F(HelpWindowTest, SelectingAReferenceOutOfViewScrollsJustEnough) {
  // References on lines 2, 30 and 31 of a 40-line topic; the view shows 16.
  std::string text = "text\r{a:1} on two\r";
  for (int i = 3; i < 30; ++i) text += "text\r";
  text += "{b:1} on thirty\r{c:1} on thirty-one\r";
  for (int i = 32; i <= 40; ++i) text += "text\r";
  OpenWindow({{0, {{0, text}}}});
  struct Case {
    std::uint16_t Key;
    int Top;  // Delta.Y after the key
  };
  const Case cases[] = {
      {kbTab, 30 - 16},       // b below the view: its line becomes the bottom one
      {kbTab, 31 - 16},       // c just below
      {kbShiftTab, 31 - 16},  // b is in view: no scrolling
      {kbShiftTab, 1},        // a above: its line becomes the top one
      {kbShiftTab, 31 - 16},  // round to c
  };
  for (const Case& c : cases) {
    Key(c.Key);
    EXPECT_EQ(View()->Delta.Y, c.Top) << View()->Selected;
    EXPECT_EQ(View()->VScrollBar->Value, c.Top);
  }
  EXPECT_EQ(HelpRow(15).substr(0, 18), "c on thirty-one   ");
}

TEST_F(HelpWindowTest, SelectingAReferenceBeyondTheRightEdgeScrollsAcross) {
  OpenWindow({{0, {{0, "{left:1}" + std::string(55, ' ') + "{right:1}\r"}}}});
  Key(kbTab);
  EXPECT_EQ(View()->Delta.X, 59 - 46 + 1);  // "right" starts in column 59
  Key(kbTab);
  EXPECT_EQ(View()->Delta.X, 0);
  EXPECT_EQ(View()->HScrollBar->Value, 0);
}

TEST_F(HelpWindowTest, APartlyScrolledReferenceIsColouredOnlyWhereItShows) {
  OpenWindow({{0, {{0, "ab{cdefgh:1} tail\r"}}}});
  View()->ScrollTo(4, 0);
  Step();
  EXPECT_TRUE(HelpRow(0).starts_with("efgh tail"));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(ViewAttr(View(), x, 0), 71) << x;
  EXPECT_EQ(ViewAttr(View(), 4, 0), 69);
}

TEST_F(HelpWindowTest, ResizingTheWindowWrapsTheTextAnew) {
  // Paragraphs of about 60 characters of words: two lines each at 46
  // columns, one at 60.
  std::string words;
  for (int i = 0; i < 11; ++i) words += "word ";
  std::vector<topic_test::Paragraph> text(19, {1, words + "word \r"});
  text.push_back({1, words + "{end:1}\r"});
  OpenWindow({{0, text}});
  EXPECT_EQ(View()->Topic->LineCount(), 40);
  EXPECT_EQ(View()->VScrollBar->Max, 40 - 16);
  EXPECT_EQ(HelpRow(1), "word word word " + std::string(31, ' '));
  TPoint corner = window->MakeGlobal({49, 17});
  screen.PushMouse(textscreen::InputType::MouseDown, {corner.X, corner.Y});
  screen.PushMouse(textscreen::InputType::MouseMove, {corner.X + 14, corner.Y});
  screen.PushMouse(textscreen::InputType::MouseUp, {corner.X + 14, corner.Y}, 0);
  Step();
  ASSERT_EQ(View()->Size, TPoint(60, 16));
  EXPECT_EQ(View()->Topic->LineCount(), 20);
  EXPECT_EQ(View()->VScrollBar->Max, 20 - 16);
  EXPECT_EQ(View()->HScrollBar->Max, 78 - 60);
  EXPECT_EQ(HelpRow(0), words + "word ");
  Key(kbCtrlPgDn);
  EXPECT_EQ(HelpRow(15), words + "end  ");
  EXPECT_EQ(ViewAttr(View(), 55, 15), 71);  // the reference moved with the text
}

TEST_F(HelpWindowTest, ScrollBarsFollowTheKeys) {
  OpenWindow({{0, {NumberedLines(40)}}});
  Key(kbPgDn);
  EXPECT_EQ(View()->Delta.Y, 15);
  EXPECT_EQ(HelpRow(0).substr(0, 8), "line 16 ");
  Key(kbCtrlPgDn);
  EXPECT_EQ(View()->Delta.Y, 40 - 16);
  Key(kbEnd);
  EXPECT_EQ(View()->Delta.X, 78 - 46);
  Key(kbHome);
  EXPECT_EQ(View()->Delta.X, 0);
}

// A page of 500 references, ten to a wrapped paragraph, as a help index
// might hold. Reference 1 leads to topic 1, 250 to topic 2 and 500 to
// topic 3; the rest to topics that do not exist.
std::vector<Topic> HelpWithManyReferences() {
  std::vector<topic_test::Paragraph> paragraphs;
  std::string text;
  for (int i = 1; i <= 500; ++i) {
    const int target = i == 1 ? 1 : i == 250 ? 2 : i == 500 ? 3 : 1000 + i;
    text += "see {entry " + std::to_string(i) + ":" + std::to_string(target) + "} and ";
    if (i % 10 == 0) {
      paragraphs.push_back({1, text + "more.\r"});
      text.clear();
    }
  }
  return {{0, paragraphs}, {1, {{0, "Topic one\r"}}}, {2, {{0, "Topic two\r"}}}, {3, {{0, "Topic three\r"}}}};
}

TEST_F(HelpWindowTest, HundredsOfReferencesSelectMoveAndFollowAsAFew) {
  OpenWindow(HelpWithManyReferences());
  ASSERT_EQ(View()->Topic->CrossRefCount(), 500);
  // Where reference k is on the screen, and whether it shows there as
  // "entry k", every cell in the colour `attr`.
  const auto place = [this](int k) { return View()->Topic->CrossRefAt(static_cast<std::int16_t>(k)); };
  const auto shows = [&](int k, std::uint8_t attr) {
    const TCrossRefPlace p = place(k);
    const int row = p.Line - 1 - View()->Delta.Y;
    if (row < 0 || row >= View()->Size.Y) return ::testing::AssertionFailure() << k << " is out of view";
    const std::string name = "entry " + std::to_string(k);
    if (HelpRow(row).substr(static_cast<std::size_t>(p.Column), name.size()) != name)
      return ::testing::AssertionFailure() << k << " is not at line " << p.Line << ", column " << p.Column;
    for (int x = p.Column; x < p.Column + p.Length; ++x)
      if (ViewAttr(View(), x, row) != attr)
        return ::testing::AssertionFailure() << k << " has colour " << int{ViewAttr(View(), x, row)} << " at " << x;
    return ::testing::AssertionSuccess();
  };
  ASSERT_GT(place(500).Line, 200);  // far below the 16 lines in view

  EXPECT_TRUE(shows(1, 71));
  EXPECT_TRUE(shows(2, 70));
  Key(kbShiftTab);  // round to the last: its line becomes the bottom one
  EXPECT_EQ(View()->Selected, 500);
  EXPECT_EQ(View()->Delta.Y, place(500).Line - 16);
  EXPECT_TRUE(shows(500, 71));
  EXPECT_TRUE(shows(499, 70));
  Key(kbShiftTab);
  EXPECT_EQ(View()->Selected, 499);
  EXPECT_TRUE(shows(499, 71));
  EXPECT_TRUE(shows(500, 70));
  Key(kbTab);
  Key(kbTab);  // round to the first: back at the top
  EXPECT_EQ(View()->Selected, 1);
  EXPECT_EQ(View()->Delta, TPoint(0, 0));
  EXPECT_TRUE(shows(1, 71));
  Key(kbTab);
  Key(kbTab);
  EXPECT_EQ(View()->Selected, 3);
  EXPECT_TRUE(shows(3, 71));
  EXPECT_TRUE(shows(1, 70));

  // A click on reference 250 in the middle of the page selects it; the
  // ones beside it keep the reference colour.
  View()->ScrollTo(0, place(250).Line - 8);
  Step();
  const TCrossRefPlace middle = place(250);
  Click(middle.Column + 2, middle.Line - 1 - View()->Delta.Y);
  EXPECT_EQ(View()->Selected, 250);
  EXPECT_TRUE(shows(250, 71));
  EXPECT_TRUE(shows(249, 70));
  EXPECT_TRUE(shows(251, 70));
  EXPECT_FALSE(shows(3, 70));  // out of view now
  Key(kbTab);  // on from the clicked one
  EXPECT_EQ(View()->Selected, 251);
  Key(kbShiftTab);
  Key(kbEnter);
  EXPECT_EQ(HelpRow(0).substr(0, 9), "Topic two");

  // Enter on the last, and a double click in the middle, follow theirs.
  Destroy(window);
  OpenWindow(HelpWithManyReferences());
  Key(kbShiftTab);
  Key(kbEnter);
  EXPECT_EQ(HelpRow(0).substr(0, 11), "Topic three");
  Destroy(window);
  OpenWindow(HelpWithManyReferences());
  View()->ScrollTo(0, place(250).Line - 1);
  Step();
  Click(place(250).Column, 0, true);
  EXPECT_EQ(HelpRow(0).substr(0, 9), "Topic two");
  EXPECT_EQ(View()->Selected, 1);
}

// Run modally, as the application runs it: Esc, and the close icon, end
// the run with cmClose.
TEST_F(HelpWindowTest, EscAndTheCloseIconEndTheModalRun) {
  struct Way {
    const char* Name;
    std::function<void(TContextHelpWindow*)> Script;
  };
  const Way ways[] = {
      {"Esc", [this](TContextHelpWindow*) { screen.PushKey(kbEsc); }},
      {"close icon",
       [this](TContextHelpWindow* w) {
         TPoint icon = w->MakeGlobal({3, 0});
         screen.PushClick({icon.X, icon.Y});
       }},
  };
  for (const Way& way : ways) {
    auto* w = new TContextHelpWindow(Open<TContextHelpFile>(SmallHelp()), 0);
    app.Insert(w);  // placed and centred as ExecView would, to aim the mouse
    app.Delete(w);
    way.Script(w);
    EXPECT_EQ(app.ExecView(w), cmClose) << way.Name;
    Destroy(w);
  }
}

}  // namespace
