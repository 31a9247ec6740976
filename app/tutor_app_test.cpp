// SPDX-License-Identifier: BSD-2-Clause
#include "app/tutor_app.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "app/app_test_support.h"
#include "common/commands.h"
#include "glossary/glossary_test_support.h"
#include "platform/os/file_search.h"
#include "platform/os/system_info.h"
#include "platform/screen/headless_screen.h"
#include "platform/tv/menu_view.h"
#include "platform/tv/status_line.h"
#include "platform/tv/window.h"
#include "tools/calculator.h"

namespace {

// A scratch current directory with a glossary file, and the application on
// a headless screen. The start-up help command finds no help file there, so
// its message box needs one Enter.
class TutorAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile("Glossary.stm", glossary_test::ThreeEntryFile());
  }
  void TearDown() override { app.reset(); }
  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) { app_test::WriteFile(name, bytes); }
  void Start(std::vector<std::string> args = {}) { app = std::make_unique<TTutorApp>(screen, std::move(args)); }
  // Runs the loop until the script is used up; Alt-X then ends it.
  void Run() {
    script_.Reset();
    app->Run();
  }
  // Handles the events scripted so far, then paints.
  void Step() {
    script_.Reset();
    app_test::Step(*app, screen);
  }
  std::string Row(int y) { return screen.RowText(y); }
  // Runs `action` once, the next time the program waits for input that the
  // script does not have: a look at a modal box while it is open.
  void WhenWaiting(std::function<void()> action) { script_.WhenWaiting(std::move(action)); }

  app_test::ScratchCurrentDir dir_;  // first made, last gone
  textscreen::HeadlessScreen screen;
  std::unique_ptr<TTutorApp> app;
  app_test::ScriptEnd script_{screen, {kbEsc, kbAltX}};
};

TEST(HeapReserve, KeepsTheAllowanceFree) {
  EXPECT_EQ(HeapReserveFor(0), 0u);
  EXPECT_EQ(HeapReserveFor(7040), 0u);
  EXPECT_EQ(HeapReserveFor(7041), 1u);
  EXPECT_EQ(HeapReserveFor(40000), 32960u);
}

TEST_F(TutorAppTest, StartQueuesHelpFirstAndShowsDefinitionSevenOnTheEmptyDesktop) {
  Start();
  TEvent first;
  screen.PushKey(kbEnter);  // closes the message that help is missing
  app->GetEvent(first);
  EXPECT_EQ(first.What, evNothing);  // the help command was the first event, and was handled
  app->Idle();
  app->UpdateScreen();
  EXPECT_EQ(Row(24).substr(0, 60).find("F1 Help  F2 Calculator  F4 Glossary  F10 Menu  Alt-X Exit"), 1u) << Row(24);
  ASSERT_NE(app->GlossaryList, nullptr);
  EXPECT_EQ(app->GlossaryList->Count(), 3);
}

TEST_F(TutorAppTest, MissingHelpFileIsReported) {
  Start();
  TEvent e;
  // The message box runs inside GetEvent; look at the screen while it waits.
  bool shown = false;
  WhenWaiting([&] {
    app->UpdateScreen();
    for (int y = 0; y < 25; ++y) shown = shown || Row(y).find("Could not open help file.") != std::string::npos;
    screen.PushKey(kbEnter);
  });
  app->GetEvent(e);
  EXPECT_TRUE(shown);
}

TEST_F(TutorAppTest, MenuItemsShowTheirHintsOnTheStatusLine) {
  Start();
  screen.PushKey(kbEnter);
  struct Case {
    std::vector<std::uint16_t> Keys;
    const char* Hint;
  };
  const Case cases[] = {
      {{kbAltS}, "Information about this course."},
      {{kbAltS, kbDown}, "Strategies to aid in passing the real estate exam"},
      {{kbAltS, kbDown, kbDown, kbDown}, "Reviews the basics of real estate valuation"},
      {{kbAltS, kbUp}, "Reviews misc. ares of real estate principles & practice"},
      {{kbAltP}, "A 20 question exam on law, transfer, & agency."},
      // The menu's last item is the review; the final exam stands above it.
      {{kbAltP, kbUp}, "Review the questions missed in the last exam"},
      {{kbAltP, kbUp, kbUp}, "Diagnostic Exam"},
  };
  Step();
  for (const Case& c : cases) {
    // Inside the menu's own loop: watch the status line when the script runs dry.
    std::string seen;
    for (auto k : c.Keys) screen.PushKey(k);
    WhenWaiting([&] {
      app->Idle();
      app->UpdateScreen();
      seen = Row(24);
      screen.PushKey(kbEsc);
      screen.PushKey(kbEsc);
    });
    Step();
    EXPECT_NE(seen.find(std::string("F1 Help \u2502 ") + c.Hint), std::string::npos) << c.Hint << "\n" << seen;
  }
}

TEST_F(TutorAppTest, StatusLineDefinitionsByContext) {
  Start();
  screen.PushKey(kbEnter);
  Step();
  struct Case {
    std::uint16_t Context;
    const char* Expected;  // empty: nothing shown
  };
  const Case cases[] = {
      {hcPracticeExam, "F1 Help  Esc Exit  F2 Calculator  F4 Glossary  Enter Select Answer"},
      {hcCalculatorWindow, "F1 Help  F2 Exit Calculator"},
      {hcCorrect, "F1 Help  Esc Next Question"},
      {hcIncorrect, "F1 Help  Esc Next Question"},
      {hcGlossaryWindow, "F1 Help  F4 Exit Glossary"},
      {hcFinalExam, "F1 Help  F2 Calculator  F9 Score  PgDn Next  PgUp Previous"},
      {hcValuationText, "F1 Help  Esc Exit  F4 Glossary  PgUp Previous  PgDn Next"},
      {100, "F1 Help"},
      {hcMathSolution + 5, "F1 Display Math Solution"},
      {hcExplainCorrect, "F1 Explain Answer  Esc Next Question"},
      {hcExplainIncorrect + 99, "F1 Explain Answer  Esc Next Question"},
      {hcReviewWindow, "F1 Help  PgDn Next  PgUp Previous  Esc Close"},
      {hcExplainLast + 2, "F1 Help"},
      {10, ""},
      {13, ""},
      {29, ""},
      {90, ""},
      {hcDragging, ""},
  };
  for (const Case& c : cases) {
    TProgram::StatusLine->HelpCtx = 0xFFFE;  // forces a fresh look-up
    auto* w = new TWindow(TRect(0, 0, 30, 8), "w", 0);
    w->HelpCtx = c.Context;
    TProgram::DeskTop->Insert(w);
    app->Idle();
    app->UpdateScreen();
    std::string line = Row(24);
    if (*c.Expected) {
      EXPECT_EQ(line.find(c.Expected), 1u) << c.Context << ": " << line;
    } else {
      EXPECT_EQ(line.find_first_not_of(' '), std::string::npos) << c.Context << ": " << line;
    }
    Destroy(w);
  }
}

TEST_F(TutorAppTest, PaletteFollowsTheFirstArgumentExactly) {
  // Entry 64 is 0x37 in colour and 0x07 in the other two sets.
  for (auto [args, entry] : std::vector<std::pair<std::vector<std::string>, std::uint8_t>>{
           {{}, 0x37}, {{"/C"}, 0x37}, {{"/B"}, 0x07}, {{"/M"}, 0x07}, {{"/m"}, 0x37}, {{"x", "/M"}, 0x37}}) {
    Start(args);
    EXPECT_EQ((*app->GetPalette())[64], entry) << (args.empty() ? "" : args.back());
    EXPECT_EQ(app->GetPalette()->Size(), 79);
    app.reset();
  }
  Start({"/M"});
  EXPECT_EQ((*app->GetPalette())[2], 0x07);  // monochrome menu text
}

TEST_F(TutorAppTest, RightClicksAreDroppedExceptOnTheStatusLine) {
  Start();
  screen.PushKey(kbEnter);
  Step();
  screen.PushMouse(textscreen::InputType::MouseDown, {3, 0}, mbRightButton);  // the Study menu on the bar
  screen.PushMouse(textscreen::InputType::MouseUp, {3, 0}, 0);
  Step();
  EXPECT_EQ(Row(2).find("Introduction"), std::string::npos);  // no menu opened

  // F2 Calculator on the status line: a right click issues its command.
  std::size_t x = Row(24).find("F2 Calculator");
  ASSERT_NE(x, std::string::npos);
  bool sawCalculator = false;
  class Watch : public TView {
   public:
    Watch(bool& seen) : TView(TRect(0, 0, 1, 1)), seen_(seen) { Options |= ofPostProcess; }
    void HandleEvent(TEvent& e) override {
      if (e.What == evCommand && e.Command == cmCalculator) seen_ = true;
    }
    bool& seen_;
  };
  TProgram::DeskTop->Insert(new Watch(sawCalculator));
  int column = static_cast<int>(x) + 2;
  screen.PushMouse(textscreen::InputType::MouseDown, {column, 24}, mbRightButton);
  screen.PushMouse(textscreen::InputType::MouseUp, {column, 24}, 0);
  Step();
  EXPECT_TRUE(sawCalculator);
}

TEST_F(TutorAppTest, MissingCourseFileNamesTheFile) {
  Start();
  screen.PushKey(kbEnter);
  Step();
  std::string shown;
  TEvent e;
  e.What = evCommand;
  e.Command = cmValuationStudy;
  WhenWaiting([&] {
    app->UpdateScreen();
    for (int y = 0; y < 25; ++y)
      if (Row(y).find("Valuatio.hlp") != std::string::npos) shown = Row(y);
    screen.PushKey(kbEnter);
  });
  app->HandleEvent(e);
  EXPECT_NE(shown.find("Could not open Valuatio.hlp file."), std::string::npos) << shown;
}

// The data directories for one test: a first one (as --data gives) and a
// later one (as the share folders give), neither of which exists.
class TutorAppDataDirsTest : public TutorAppTest {
 protected:
  void SetUp() override {
    TutorAppTest::SetUp();
    os::SetDataDirectories({"/nowhere/later"}, {"/nowhere/first"});
  }
  void TearDown() override {
    TutorAppTest::TearDown();
    os::SetDataDirectories({});
  }
  // The text rows of the modal box that `command` opens.
  std::vector<std::string> BoxRows(std::uint16_t command) {
    std::vector<std::string> rows;
    WhenWaiting([&] {
      app->UpdateScreen();
      const TRect box = TView::TheTopView->GetBounds();
      const TPoint at = TProgram::DeskTop->MakeGlobal(box.A);
      for (int y = at.Y; y < at.Y + box.B.Y - box.A.Y; ++y) {
        std::string row =
            screen.RowBytes(y).substr(static_cast<std::size_t>(at.X), static_cast<std::size_t>(box.B.X - box.A.X));
        rows.push_back(row.erase(row.find_last_not_of(' ') + 1));
      }
      screen.PushKey(kbEnter);
    });
    TEvent e;
    e.What = evCommand;
    e.Command = command;
    app->HandleEvent(e);
    return rows;
  }
  static std::string Here() {
    char* cwd = getcwd(nullptr, 0);
    std::string here = cwd;
    std::free(cwd);
    return here;
  }
};

TEST_F(TutorAppDataDirsTest, AMissingFileIsReportedWithEveryPlaceLookedIn) {
  Start();
  screen.PushKey(kbEnter);  // the start-up help's message
  Step();
  const std::vector<std::string> rows = BoxRows(cmValuationStudy);
  // Six lines of text: a box of 11 rows, wide enough for the longest.
  ASSERT_EQ(rows.size(), 11u);
  const std::vector<std::string> text(rows.begin() + 2, rows.begin() + 8);
  auto line = [&](const std::string& s) { return std::string("\xBA  ") + s; };  // the border and margin
  const std::vector<std::string> expected = {
      "Could not open Valuatio.hlp file.", "", "Looked for valuatio.hlp in:", " /nowhere/first",
      " " + Here() + " (the current directory)", " /nowhere/later"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(text[i].substr(0, line(expected[i]).size()), line(expected[i]));
}

TEST_F(TutorAppDataDirsTest, TheHelpFileIsAlsoLookedForBesideTheProgram) {
  Start();
  std::string shown;
  WhenWaiting([&] {
    app->UpdateScreen();
    for (int y = 0; y < 25; ++y) shown += Row(y) + "\n";
    screen.PushKey(kbEnter);
  });
  Step();  // the help that opens at start
  EXPECT_NE(shown.find("Could not open help file."), std::string::npos) << shown;
  EXPECT_NE(shown.find("Looked for help.HLP in:"), std::string::npos) << shown;
  const std::string programDir = os::DirectoryOf(os::OwnPath());
  const std::size_t first = shown.find(" /nowhere/first"), beside = shown.find(" " + programDir + " "),
                    later = shown.find(" /nowhere/later");
  ASSERT_NE(beside, std::string::npos) << shown;
  EXPECT_LT(first, beside);
  EXPECT_LT(beside, later);
}

using TutorAppDataDirsDeathTest = TutorAppDataDirsTest;

TEST_F(TutorAppDataDirsDeathTest, AMissingGlossaryIsReportedWithEveryPlaceLookedIn) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  unlink("Glossary.stm");
  EXPECT_EXIT(Start(), ::testing::ExitedWithCode(1),
              "^\nError loading GLOSSARY.STM\nProgram aborting\nLooked for Glossary.stm in:\n /nowhere/first\n "
              ".*/tamso-app-.* \\(the current directory\\)\n /nowhere/later\n$");
  // Found but damaged: the lines of old, nothing after them.
  WriteFile("Glossary.stm", {0x99});
  EXPECT_EXIT(Start(), ::testing::ExitedWithCode(1), "^\nError loading GLOSSARY.STM\nProgram aborting\n$");
}

TEST_F(TutorAppTest, AboutBoxHelpButtonAsksForHelpOnItsContext) {
  Start();
  screen.PushKey(kbEnter);
  Step();
  std::string about;
  WhenWaiting([&] {
    app->UpdateScreen();
    for (int y = 0; y < 25; ++y) about += Row(y) + "\n";
    EXPECT_EQ(app->GetHelpCtx(), hcAbout);
    screen.PushKey(kbAltH);   // Help: no help file here, so its message shows
    screen.PushKey(kbEnter);  // closes the message
    screen.PushKey(kbEnter);  // OK closes the box
  });
  TEvent e;
  e.What = evCommand;
  e.Command = cmAbout;
  app->HandleEvent(e);
  EXPECT_NE(about.find(" About "), std::string::npos);
  EXPECT_NE(about.find("Help"), std::string::npos);
  EXPECT_NE(about.find("OK"), std::string::npos);
}

// The box's text stands in six rows of 55 columns from (12, 8): the credit
// line centred on one row, the notice whole, ending inside the last row.
TEST_F(TutorAppTest, AboutBoxTextFitsItsSixRowsWhole) {
  Start();
  screen.PushKey(kbEnter);
  Step();
  std::vector<std::string> rows;
  WhenWaiting([&] {
    app->UpdateScreen();
    for (int y = 8; y < 14; ++y) rows.push_back(screen.RowBytes(y).substr(12, 55));
    screen.PushKey(kbEnter);
  });
  TEvent e;
  e.What = evCommand;
  e.Command = cmAbout;
  app->HandleEvent(e);
  auto trimmed = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(trimmed(rows[0]), "");
  EXPECT_EQ(trimmed(rows[1]), "   tamso study course  (c) 2026 the tamso developers");
  EXPECT_EQ(trimmed(rows[2]), "");
  EXPECT_EQ(trimmed(rows[3]), "All rights reserved. This program and its course");
  EXPECT_EQ(trimmed(rows[4]), "material may be used, copied and passed on under the");
  EXPECT_EQ(trimmed(rows[5]), "BSD 2-Clause License: see the LICENSE file.");
}

TEST_F(TutorAppTest, HelpFileInTheCurrentDirectoryIsFound) {
  EXPECT_EQ(TTutorApp::FindHelpFile(), "");
  WriteFile("HELP.hlp", {0});
  EXPECT_EQ(TTutorApp::FindHelpFile(), "HELP.hlp");
}

using TutorAppDeathTest = TutorAppTest;

TEST_F(TutorAppDeathTest, GlossaryFailuresEndTheProgramWithTheMessage) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  std::vector<std::uint8_t> good = glossary_test::ThreeEntryFile();
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 20);
  std::vector<std::uint8_t> unknownType = good;
  unknownType[0] = 0x99;
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::vector<std::uint8_t>>>{
           {"truncated", truncated}, {"unknown type", unknownType}}) {
    WriteFile("Glossary.stm", bytes);
    EXPECT_EXIT(Start(), ::testing::ExitedWithCode(1), "\nError loading GLOSSARY.STM\nProgram aborting\n") << name;
  }
  unlink("Glossary.stm");
  EXPECT_EXIT(Start(), ::testing::ExitedWithCode(1), "Error loading GLOSSARY.STM") << "missing";
}

TEST_F(TutorAppTest, ReadOnlyGlossaryStarts) {
  chmod("Glossary.stm", 0444);
  Start();
  EXPECT_NE(app->GlossaryList, nullptr);
}

}  // namespace

namespace {

TEST_F(TutorAppTest, CalculatorOpensHidesKeepsItsStateAndCloses) {
  Start();
  screen.PushKey(kbEnter);
  Step();
  auto display = [&] {
    app->UpdateScreen();
    return screen.RowBytes(10).substr(55, 18);  // the display: (3,2) in the calculator at (52,7) of the desktop
  };
  screen.PushKey(kbF2);
  Step();
  ASSERT_TRUE(CalculatorOpen);
  TDeskCalculator* first = Calculator;
  EXPECT_EQ(Row(24).find("F1 Help  F2 Exit Calculator"), 1u) << Row(24);
  screen.PushText("7*6");
  Step();
  EXPECT_EQ(display(), "                6 ");
  screen.PushKey(kbEsc);  // hides, like F2
  Step();
  EXPECT_FALSE(first->GetState(sfVisible));
  screen.PushKey(kbF2);
  screen.PushText("=");
  Step();
  EXPECT_EQ(Calculator, first);
  EXPECT_TRUE(first->GetState(sfVisible));
  EXPECT_EQ(display(), "               42 ");

  TPoint closeIcon = first->MakeGlobal({3, 0});
  screen.PushClick({closeIcon.X, closeIcon.Y});
  Step();
  EXPECT_FALSE(CalculatorOpen);
  screen.PushKey(kbF2);
  Step();
  ASSERT_TRUE(CalculatorOpen);
  EXPECT_EQ(display(), "                0 ");  // a fresh one
}

TEST_F(TutorAppTest, ClockShowsTheTimeAtTheRightOfTheMenuBar) {
  screen.Clock().SetTimeOfDay({9, 5, 30, 0});
  Start();
  screen.PushKey(kbEnter);
  Step();
  // The headless clock moves on while the program waits: a second or so.
  std::string clock = Row(0).substr(Row(0).size() - 9);
  EXPECT_EQ(clock.substr(0, 7), "09:05:3") << clock;
  EXPECT_EQ(clock.back(), ' ');
}

}  // namespace
