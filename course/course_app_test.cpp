// SPDX-License-Identifier: BSD-2-Clause
// The text windows in the whole program: the six sections and help opened
// through the application's launchers, with a help file and course files
// in a scratch current directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "common/commands.h"
#include "app/tutor_app.h"
#include "course/context_help_window.h"
#include "course/course_window.h"
#include "course/topic_file_test_support.h"
#include "glossary/glossary_test_support.h"
#include "platform/screen/headless_screen.h"
#include "tools/calculator.h"

namespace {

class TextWindowsAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::WriteFile("Glossary.stm", glossary_test::ThreeEntryFile());
  }
  void TearDown() override { app.reset(); }
  void Start(std::vector<std::string> args = {}) { app = std::make_unique<TTutorApp>(screen, std::move(args)); }
  // Handles the events scripted so far, and what they queued, then paints.
  void Step() {
    script_.Reset();
    app_test::Step(*app, screen);
  }
  std::string Row(int y) { return screen.RowText(y); }
  // Runs `action` once, the next time the program waits for input that the
  // script does not have: a look at a modal window while it runs.
  void WhenWaiting(std::function<void()> action) { script_.WhenWaiting(std::move(action)); }

  static constexpr const char* kWelcome = "Welcome to help";

  void WriteHelpFile() {
    topic_test::WriteTopicFile("help.HLP", {
        {0, {{0, std::string(kWelcome) + "\r{Using help:1} or {Index:2}\r"}}},
        {1, {{0, "Using help: Tab, Enter and Esc\r"}}},
        {2, {{0, "The index\r"}}},
        {hcAbout, {{0, "Help on the About box\r"}}},
        {hcValuationStudy, {{0, "Help on the Valuation item\r"}}},
        {hcValuationText, {{0, "Reading the Valuation pages\r"}}},
    });
  }
  void WriteCourseFiles() {
    for (const char* file : {"about.hlp", "stra.hlp", "law.hlp", "finance.hlp", "valuatio.hlp", "special.hlp"})
      topic_test::WriteTopicFile(file, {{3, {{0, std::string(file) + " page one {first:4} {second:5}\r"}}},
                                        {4, {{0, std::string(file) + " page two\r"}}}});
  }
  // Starts the program and closes what start-up shows: the help window
  // when there is a help file, else the message that there is none.
  void StartPastHelp(std::vector<std::string> args = {}) {
    Start(std::move(args));
    screen.PushKey(access("help.HLP", F_OK) == 0 ? kbEsc : kbEnter);
    Step();
  }
  std::string ScreenText() {
    std::string all;
    for (int y = 0; y < 25; ++y) all += Row(y) + "\n";
    return all;
  }
  bool Shows(const std::string& text) { return ScreenText().find(text) != std::string::npos; }
  int HelpWindowsOpen() {
    int n = 0;
    for (TView* v : app->Subviews()) n += dynamic_cast<TContextHelpWindow*>(v) != nullptr;
    return n;
  }
  TCourseWindow* CourseWindow() { return dynamic_cast<TCourseWindow*>(TProgram::DeskTop->Current); }
  void Command(std::uint16_t command) {
    TEvent e = app_test::CommandEvent(command);
    app->HandleEvent(e);
    Step();
  }
  // The help window's view while it runs: what `look` sees, then Esc.
  void WhileHelpShows(std::function<void()> look) {
    WhenWaiting([this, look] {
      app->UpdateScreen();
      look();
      screen.PushKey(kbEsc);
    });
  }

  app_test::ScratchCurrentDir dir_;  // first made, last gone
  textscreen::HeadlessScreen screen;
  std::unique_ptr<TTutorApp> app;
  app_test::ScriptEnd script_{screen, {kbEsc}};
};

TEST_F(TextWindowsAppTest, HelpOpensByItselfAtStartOnTopicZero) {
  WriteHelpFile();
  Start();
  bool shown = false;
  WhileHelpShows([&] {
    shown = Shows(kWelcome) && Row(3).find(" Help ") != std::string::npos;
    EXPECT_TRUE(HelpInUse);
    EXPECT_EQ(HelpWindowsOpen(), 1);
  });
  TEvent first;
  app->GetEvent(first);
  EXPECT_TRUE(shown) << ScreenText();
  EXPECT_EQ(first.What, evNothing);
  EXPECT_FALSE(HelpInUse);
  EXPECT_EQ(HelpWindowsOpen(), 0);  // destroyed after its run
}

TEST_F(TextWindowsAppTest, F1InsideHelpDoesNothing) {
  WriteHelpFile();
  Start();
  int open = -1;
  WhenWaiting([&] {
    screen.PushKey(kbF1);
    WhileHelpShows([&] { open = HelpWindowsOpen(); });
  });
  TEvent first;
  app->GetEvent(first);
  EXPECT_EQ(open, 1);
}

TEST_F(TextWindowsAppTest, FollowingAReferenceWithTabAndEnter) {
  WriteHelpFile();
  Start();
  std::string before, after;
  WhenWaiting([&] {
    app->UpdateScreen();
    before = ScreenText();
    screen.PushKey(kbTab);  // "Index"
    screen.PushKey(kbEnter);
    WhileHelpShows([&] { after = ScreenText(); });
  });
  TEvent first;
  app->GetEvent(first);
  EXPECT_NE(before.find(kWelcome), std::string::npos);
  EXPECT_NE(after.find("The index"), std::string::npos) << after;
  EXPECT_EQ(after.find(kWelcome), std::string::npos);
}

TEST_F(TextWindowsAppTest, F1OnAHighlightedMenuItemShowsItsTopic) {
  WriteHelpFile();
  StartPastHelp();
  screen.PushKey(kbAltS);
  for (int i = 0; i < 3; ++i) screen.PushKey(kbDown);  // Valuation
  bool shown = false;
  WhenWaiting([&] {
    screen.PushKey(kbF1);
    WhileHelpShows([&] {
      shown = Shows("Help on the Valuation item");
      // Back in the menu once help has closed.
      WhenWaiting([&] {
        app->Idle();
        app->UpdateScreen();
        EXPECT_NE(Row(24).find("Reviews the basics of real estate valuation"), std::string::npos) << Row(24);
        screen.PushKey(kbEsc);
        screen.PushKey(kbEsc);
      });
    });
  });
  Step();
  EXPECT_TRUE(shown);
}

TEST_F(TextWindowsAppTest, TheAboutBoxHelpButtonShowsItsTopicAndHelpReturnsToTheBox) {
  WriteHelpFile();
  StartPastHelp();
  bool shown = false, boxAgain = false;
  WhenWaiting([&] {
    screen.PushKey(kbAltH);
    WhileHelpShows([&] {
      shown = Shows("Help on the About box");
      WhenWaiting([&] {
        app->UpdateScreen();
        boxAgain = !Shows("Help on the About box") && Shows(" About ");
        screen.PushKey(kbEnter);  // OK
      });
    });
  });
  Command(cmAbout);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(boxAgain);
}

TEST_F(TextWindowsAppTest, AMissingHelpFileIsReportedAndTheNextF1TriesAgain) {
  Start();
  bool reported = false;
  WhenWaiting([&] {
    app->UpdateScreen();
    reported = Shows("Could not open help file.");
    screen.PushKey(kbEnter);
  });
  TEvent first;
  app->GetEvent(first);
  EXPECT_TRUE(reported);
  EXPECT_FALSE(HelpInUse);

  WriteHelpFile();
  screen.PushKey(kbF1);
  bool shown = false;
  WhileHelpShows([&] { shown = Shows(kWelcome); });
  Step();
  EXPECT_TRUE(shown);
}

TEST_F(TextWindowsAppTest, EachSectionOpensItsFileAndHoldsTheCommandsBackUntilItCloses) {
  WriteCourseFiles();
  StartPastHelp();
  struct Case {
    std::uint16_t Command;
    const char* Title;
    const char* File;
    std::uint16_t HelpCtx;
    const char* CloseBy;  // "Esc", "status" (the Esc Exit item) or "icon"
  };
  const Case cases[] = {
      {cmIntroduction, "About This Course", "about.hlp", hcIntroductionText, "Esc"},
      {cmStrategies, "Examination Strategies", "stra.hlp", hcStrategiesText, "status"},
      {cmPrinciplesStudy, "Principles & Practice", "law.hlp", hcPrinciplesText, "icon"},
      {cmFinanceStudy, "Finance", "finance.hlp", hcFinanceText, "Esc"},
      {cmValuationStudy, "Valuation", "valuatio.hlp", hcValuationText, "status"},
      {cmSpecialStudy, "Special Fields", "special.hlp", hcSpecialText, "icon"},
  };
  for (const Case& c : cases) {
    Command(c.Command);
    TCourseWindow* w = CourseWindow();
    ASSERT_NE(w, nullptr) << c.Title;
    EXPECT_EQ(w->Title, c.Title);
    EXPECT_EQ(w->HelpCtx, c.HelpCtx);
    EXPECT_EQ(w->GetBounds(), TRect(1, 0, 79, 23));
    EXPECT_NE(Row(2).find(std::string(c.File) + " page one"), std::string::npos) << Row(2);
    EXPECT_EQ(Row(24).find("F1 Help  Esc Exit  F4 Glossary  PgUp Previous  PgDn Next"), 1u) << Row(24);
    screen.PushKey(kbPgDn);
    Step();
    EXPECT_NE(Row(2).find(std::string(c.File) + " page two"), std::string::npos) << Row(2);
    for (std::uint16_t held : {cmQuit, cmAbout, cmMathExam, cmFinalExam, cmIntroduction, cmSpecialStudy})
      EXPECT_FALSE(TView::CommandEnabled(held)) << c.Title << " " << held;
    for (std::uint16_t kept : {cmGlossary, cmCalculator, cmContextHelp})
      EXPECT_TRUE(TView::CommandEnabled(kept)) << c.Title << " " << kept;

    const std::string by = c.CloseBy;
    if (by == "Esc") {
      screen.PushKey(kbEsc);
    } else if (by == "status") {
      screen.PushClick({static_cast<int>(Row(24).find("Esc Exit")) + 1, 24});
    } else {
      screen.PushClick({4, 1});  // the close icon, at 2-4 of a window at column 1
    }
    Step();
    EXPECT_EQ(CourseWindow(), nullptr) << c.Title << " by " << by;
    for (std::uint16_t held : {cmQuit, cmAbout, cmMathExam, cmFinalExam, cmIntroduction, cmSpecialStudy})
      EXPECT_TRUE(TView::CommandEnabled(held)) << c.Title << " " << held;
  }
}

TEST_F(TextWindowsAppTest, BesideACourseWindowExitDoesNothingAndHelpAndCalculatorWork) {
  WriteCourseFiles();
  WriteHelpFile();
  StartPastHelp();
  Command(cmValuationStudy);
  ASSERT_NE(CourseWindow(), nullptr);
  screen.PushKey(kbAltX);
  Step();
  EXPECT_EQ(app->EndState, 0);
  ASSERT_NE(CourseWindow(), nullptr);

  bool shown = false;
  screen.PushKey(kbF1);
  WhileHelpShows([&] { shown = Shows("Reading the Valuation pages"); });
  Step();
  EXPECT_TRUE(shown);  // the window's context, 34
  ASSERT_NE(CourseWindow(), nullptr);

  screen.PushKey(kbF2);
  Step();
  EXPECT_TRUE(CalculatorOpen);
}

TEST_F(TextWindowsAppTest, ReferenceColoursInEachColourSet) {
  WriteCourseFiles();
  WriteHelpFile();
  struct Case {
    const char* Arg;
    std::uint8_t HelpText, HelpSelected, HelpReference;
    std::uint8_t CourseText, CourseSelected, CourseReference;
  };
  const Case cases[] = {
      {"/C", 0x30, 0x1E, 0x3E, 0x1E, 0x1F, 0x1F},
      {"/B", 0x07, 0x70, 0x0F, 0x07, 0x0F, 0x0F},
      {"/M", 0x07, 0x70, 0x0F, 0x07, 0x0F, 0x0F},
  };
  for (const Case& c : cases) {
    Start({c.Arg});
    // Help: "Using help" (selected) from column 17 of row 5, " or ", then
    // "Index" (reference).
    std::uint8_t text = 0, selected = 0, reference = 0;
    WhileHelpShows([&] {
      ASSERT_EQ(screen.RowBytes(5).substr(17, 19), "Using help or Index");
      text = screen.AttrAt(29, 5);
      selected = screen.AttrAt(17, 5);
      reference = screen.AttrAt(31, 5);
    });
    TEvent first;
    app->GetEvent(first);
    EXPECT_EQ(text, c.HelpText) << c.Arg;
    EXPECT_EQ(selected, c.HelpSelected) << c.Arg;
    EXPECT_EQ(reference, c.HelpReference) << c.Arg;

    // A course page: "law.hlp page one " from column 3 of row 2, then
    // "first" (selected) and "second" (reference).
    Command(cmPrinciplesStudy);
    ASSERT_EQ(screen.RowBytes(2).substr(3, 29), "law.hlp page one first second");
    EXPECT_EQ(screen.AttrAt(3, 2), c.CourseText) << c.Arg;
    EXPECT_EQ(screen.AttrAt(20, 2), c.CourseSelected) << c.Arg;
    EXPECT_EQ(screen.AttrAt(26, 2), c.CourseReference) << c.Arg;
    app.reset();
  }
}

}  // namespace
