// SPDX-License-Identifier: BSD-2-Clause
// The glossary window in the whole program: F4 opens it modally in help
// context 6, Esc, F4 and the close box close it, F1 asks for help, and an
// empty glossary gives a message instead.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "common/commands.h"
#include "course/topic_file_test_support.h"
#include "app/tutor_app.h"
#include "glossary/glossary_test_support.h"
#include "glossary/glossary_window_test_support.h"
#include "platform/screen/headless_screen.h"
#include "platform/tv/window.h"
#include "tools/calculator.h"

namespace {

// Abstract, Acre and Zoning, as glossary_test::ThreeEntryFile holds them.
constexpr const char* kFirstDefinition = "A history of the title.";
// The screen column of the terms' first letters in the list.
constexpr int kTermsX = 2;

// A scratch current directory with a glossary file and no help file, and
// the program on a headless screen.
class GlossaryInProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteGlossary(glossary_test::ThreeEntryFile()); }
  void TearDown() override {
    app.reset();
    TMemoryCap::SimulateLowMemory(false);
  }
  void WriteGlossary(const std::vector<std::uint8_t>& bytes) { app_test::WriteFile("Glossary.stm", bytes); }
  // Starts the program and closes the message that help is missing, which
  // the first help command shows.
  void Start() {
    app = std::make_unique<TTutorApp>(screen, std::vector<std::string>{});
    screen.PushKey(kbEnter);
    Step();
  }
  // Handles the events scripted so far (the steps run while a modal loop
  // waits), then paints.
  void Step() {
    app_test::Step(*app, screen);
    EXPECT_TRUE(steps.Done());
  }
  std::string Row(int y) const { return screen.RowText(y); }
  bool Shows(const std::string& text) const { return app_test::Shows(screen, text); }
  bool GlossaryOpen() const { return Row(1).find(" Glossary ") != std::string::npos; }
  // The focused term in the list and the two panes, as the screen shows them.
  std::string ListLine() const { return screen.RowBytes(2).substr(2, 8); }
  std::string TermPane() const { return screen.RowBytes(2).substr(50, 8); }
  std::string DefinitionPane() const { return screen.RowBytes(5).substr(50, 23); }
  // A step runs before the loop's idle pass: bring the status line up to date.
  void Look() {
    app->Idle();
    app->UpdateScreen();
  }

  app_test::ScratchCurrentDir dir_;  // first made, last gone
  textscreen::HeadlessScreen screen;
  glossary_test::ScreenSteps steps{screen};
  std::unique_ptr<TTutorApp> app;
};

TEST_F(GlossaryInProgramTest, F4OpensTheWindowOnTheFirstTermInContextSix) {
  Start();
  ASSERT_FALSE(GlossaryOpen());
  screen.PushKey(kbF4);
  steps.Add([&] {
    Look();
    EXPECT_TRUE(GlossaryOpen()) << Row(1);
    EXPECT_EQ(app->GetHelpCtx(), hcGlossaryWindow);
    EXPECT_EQ(Row(24).find("F1 Help  F4 Exit Glossary"), 1u) << Row(24);
    EXPECT_EQ(ListLine(), "Abstract");
    EXPECT_EQ(TermPane(), "Abstract");
    EXPECT_EQ(DefinitionPane(), kFirstDefinition);
    // The colour set's dialog entries: the term in 0x3E like the pane's
    // blanks, the definition in 0x3F; the gaps show the gray background.
    EXPECT_EQ(screen.AttrAt(50, 2), 0x3E);
    EXPECT_EQ(screen.AttrAt(77, 2), 0x3E);
    EXPECT_EQ(screen.AttrAt(50, 5), 0x3F);
    EXPECT_EQ(screen.AttrAt(77, 5), 0x3E);
    for (auto [x, y] : {std::pair{49, 5}, {78, 5}, {60, 4}}) {
      EXPECT_EQ(screen.RowBytes(y)[static_cast<std::size_t>(x)], ' ') << x << "," << y;
      EXPECT_EQ(screen.AttrAt(x, y) & 0xF0, 0x70) << x << "," << y;
    }
    // Modal: the menu bar's keys do nothing here.
    screen.PushKey(kbF2);
  });
  steps.Add([&] {
    EXPECT_FALSE(CalculatorOpen);
    screen.PushKey(kbEsc);
  });
  Step();
  EXPECT_FALSE(GlossaryOpen());
  EXPECT_EQ(Row(24).find("F1 Help  F2 Calculator  F4 Glossary"), 1u) << Row(24);
  ASSERT_NE(app->GlossaryList, nullptr);
  EXPECT_EQ(app->GlossaryList->Count(), 3);  // lent, not freed
}

struct CloseCase {
  const char* name;
  std::function<void(textscreen::HeadlessScreen&)> close;
};

class GlossaryCloseTest : public GlossaryInProgramTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(GlossaryCloseTest, ClosesAndReopensAtTheFirstTerm) {
  const CloseCase& c = GetParam();
  Start();
  for (int round = 0; round < 2; ++round) {
    screen.PushKey(kbF4);
    steps.Add([&] {
      EXPECT_EQ(ListLine(), "Abstract") << c.name << " round " << round;
      EXPECT_EQ(DefinitionPane(), kFirstDefinition) << c.name << " round " << round;
      screen.PushText("Z");
    });
    steps.Add([&] {
      EXPECT_EQ(TermPane().substr(0, 6), "Zoning") << c.name;
      c.close(screen);
    });
    Step();
    EXPECT_FALSE(GlossaryOpen()) << c.name << " round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, GlossaryCloseTest,
                         ::testing::Values(CloseCase{"Esc", [](auto& s) { s.PushKey(kbEsc); }},
                                           CloseCase{"F4", [](auto& s) { s.PushKey(kbF4); }},
                                           CloseCase{"CloseBox", [](auto& s) { s.PushClick({3, 1}); }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GlossaryInProgramTest, F1AsksForHelpOnContextSix) {
  Start();
  screen.PushKey(kbF4);
  steps.Add([&] {
    EXPECT_EQ(app->GetHelpCtx(), hcGlossaryWindow);
    screen.PushKey(kbF1);
  });
  steps.Add([&] {
    // No help file in this directory: the help command says so.
    EXPECT_TRUE(Shows("Could not open help file."));
    screen.PushKey(kbEnter);
  });
  steps.Add([&] {
    Look();
    EXPECT_FALSE(Shows("Could not open help file."));
    EXPECT_EQ(Row(24).find("F1 Help  F4 Exit Glossary"), 1u) << Row(24);
    EXPECT_TRUE(GlossaryOpen());
    EXPECT_EQ(app->GetHelpCtx(), hcGlossaryWindow);
    screen.PushKey(kbF4);  // still closes: the message gave the window back its commands
  });
  Step();
  EXPECT_FALSE(GlossaryOpen());
}

// The list follows a held button until its release. F1 meanwhile opened
// help (here the message that it is missing), which took the release: the
// list then waited for ever and dropped every key, Esc and F4 among them.
TEST_F(GlossaryInProgramTest, F1WhileAButtonIsHeldInTheListLeavesTheWindowClosable) {
  Start();
  screen.PushKey(kbF4);
  steps.Add([&] {
    ASSERT_TRUE(GlossaryOpen());
    screen.PushMouse(textscreen::InputType::MouseDown, {kTermsX, 3});
    screen.PushKey(kbF1);
    screen.PushMouse(textscreen::InputType::MouseUp, {kTermsX, 3}, 0);
    screen.PushKey(kbEsc);
  });
  Step();
  EXPECT_FALSE(Shows("Could not open help file."));
  EXPECT_FALSE(GlossaryOpen());
  screen.PushKey(kbF1);  // released: help is asked for again
  steps.Add([&] {
    EXPECT_TRUE(Shows("Could not open help file."));
    screen.PushKey(kbEnter);
  });
  Step();
}

TEST_F(GlossaryInProgramTest, HelpOverTheGlossaryLeavesItsSearchAsItWas) {
  // With a help file its window opens over the glossary; without one, the
  // message that it is missing does.
  for (const bool helpFile : {true, false}) {
    SCOPED_TRACE(helpFile ? "the help window" : "the message");
    if (helpFile) topic_test::WriteTopicFile("help.HLP", {{0, {{1, "Welcome\r"}}}, {6, {{1, "The glossary\r"}}}});
    app = std::make_unique<TTutorApp>(screen, std::vector<std::string>{});
    screen.PushKey(helpFile ? kbEsc : kbEnter);  // the help that opens at start
    Step();
    screen.PushKey(kbF4);
    screen.PushText("Ac");  // the search is at "Ac": Acre
    steps.Add([&] {
      Look();
      EXPECT_EQ(TermPane(), "Acre    ");
      screen.PushKey(kbF1);
    });
    steps.Add([&] {
      Look();
      EXPECT_TRUE(helpFile ? Shows("The glossary") : Shows("Could not open help file."));
      screen.PushKey(helpFile ? kbEsc : kbEnter);
    });
    steps.Add([&] {
      Look();
      EXPECT_EQ(TermPane(), "Acre    ");
      EXPECT_EQ(screen.ShownCursor().Where.X, kTermsX + 2) << "the cursor after the prefix";
      screen.PushKey(kbBack);  // "A": the first term that begins with it
    });
    steps.Add([&] {
      Look();
      EXPECT_EQ(TermPane(), "Abstract");
      EXPECT_EQ(screen.ShownCursor().Where.X, kTermsX + 1);
      screen.PushKey(kbF4);
    });
    Step();
    EXPECT_FALSE(GlossaryOpen());
    app.reset();
    unlink("help.HLP");
  }
}

TEST_F(GlossaryInProgramTest, AWindowBelowStillClosesAfterTheGlossary) {
  // The glossary beside a course text window: once it closes, Esc (cmClose
  // through the status line) closes that window again.
  Start();
  auto* below = new TWindow(TRect(0, 0, 40, 10), "Below", wnNoNumber);
  below->HelpCtx = hcStrategiesText;
  TProgram::DeskTop->Insert(below);
  Step();
  ASSERT_TRUE(TView::CommandEnabled(cmClose));
  screen.PushKey(kbF4);
  steps.Add([&] {
    EXPECT_TRUE(GlossaryOpen());
    screen.PushKey(kbEsc);
  });
  Step();
  EXPECT_EQ(TProgram::DeskTop->Current, below);
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  screen.PushKey(kbEsc);
  Step();
  auto isWindow = [](TView* v) { return dynamic_cast<TWindow*>(v) != nullptr; };
  EXPECT_EQ(TProgram::DeskTop->FirstThat(isWindow), nullptr);
}

// The largest glossary: 16,380 entries, each term two full lines of its
// pane (55 characters) and each definition 255, in the file's byte order.
// The program starts with it, and the window opens on it and reaches its
// last term: the memory the glossary takes leaves room for the window.
TEST_F(GlossaryInProgramTest, TheLargestGlossaryLoadsAndItsWindowOpens) {
  const auto termOf = [](int i) {
    char number[8];
    std::snprintf(number, sizeof number, "%05d", i);
    return "T" + std::string(number) + std::string(21, 'a') + " " + std::string(27, 'b');
  };
  std::vector<std::uint8_t> b = {0x02, 0x05, 0xFC, 0x3F, 0xFC, 0x3F, 0, 0};  // Count and Limit 16,380
  for (int i = 0; i < MaxCollectionSize; ++i) {
    std::string definition = "Definition " + std::to_string(i) + " ";
    definition.resize(255, 'd');
    glossary_test::AppendEntry(b, termOf(i).c_str(), definition.c_str());
  }
  b.push_back(0);
  WriteGlossary(b);
  Start();
  ASSERT_NE(app->GlossaryList, nullptr);
  ASSERT_EQ(app->GlossaryList->Count(), MaxCollectionSize);
  screen.PushKey(kbF4);
  steps.Add([&] {
    EXPECT_EQ(ListLine(), "T00000aa");
    screen.PushKey(kbCtrlPgDn);
  });
  steps.Add([&] {
    Look();
    EXPECT_EQ(TermPane(), "T16379aa");
    EXPECT_EQ(DefinitionPane().substr(0, 16), "Definition 16379");
    screen.PushText("T08");  // the search finds the first term from 08000
  });
  steps.Add([&] {
    Look();
    EXPECT_EQ(TermPane(), "T08000aa");
    screen.PushKey(kbEsc);
  });
  Step();
  EXPECT_FALSE(GlossaryOpen());
}

struct NoGlossaryCase {
  const char* name;
  bool emptyFile;      // a glossary file of no entries
  bool lowAtStart;     // memory low while the program starts: nothing is loaded
  std::vector<const char*> message;
};

class NoGlossaryTest : public GlossaryInProgramTest, public ::testing::WithParamInterface<NoGlossaryCase> {};

TEST_P(NoGlossaryTest, SaysTheGlossaryIsEmptyInsteadOfOpening) {
  const NoGlossaryCase& c = GetParam();
  if (c.emptyFile) WriteGlossary({0x02, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  TMemoryCap::SimulateLowMemory(c.lowAtStart);
  Start();
  TMemoryCap::SimulateLowMemory(false);
  EXPECT_EQ(app->GlossaryList == nullptr, c.lowAtStart) << c.name;
  screen.PushKey(kbF4);
  steps.Add([&] {
    for (const char* part : c.message) EXPECT_TRUE(Shows(part)) << c.name << ": " << part;
    EXPECT_FALSE(GlossaryOpen()) << c.name;
    screen.PushKey(kbEnter);
  });
  Step();
  for (const char* part : c.message) EXPECT_FALSE(Shows(part)) << c.name << ": " << part;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoGlossaryTest,
    ::testing::Values(NoGlossaryCase{"NoEntries", true, false, {"The glossary is empty."}},
                      NoGlossaryCase{"NotLoaded", false, true, {"The glossary is empty: memory was", "low at start-up."}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GlossaryInProgramTest, WindowRefusedForLowMemoryIsNotShown) {
  Start();
  TMemoryCap::SimulateLowMemory(true);
  screen.PushKey(kbF4);
  Step();  // no modal loop runs, so no step is needed
  EXPECT_FALSE(GlossaryOpen());
  TMemoryCap::SimulateLowMemory(false);
  screen.PushKey(kbF4);
  steps.Add([&] {
    EXPECT_TRUE(GlossaryOpen());
    screen.PushKey(kbEsc);
  });
  Step();
}

}  // namespace
