// SPDX-License-Identifier: BSD-2-Clause
// The status line's names for F1 and F10 in terminals that keep those keys.
#include "app/status_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "app/tutor_app.h"
#include "common/commands.h"
#include "glossary/glossary_test_support.h"
#include "platform/screen/headless_screen.h"
#include "platform/tv/draw_buffer.h"
#include "platform/tv/status_line.h"
#include "platform/tv/window.h"

namespace {

TEST(StatusKeyWording, OnlyAVteTerminalGetsTheEscapeDigits) {
  EXPECT_EQ(StatusKeyWordingFor(std::nullopt), StatusKeyWording::FunctionKeys);
  EXPECT_EQ(StatusKeyWordingFor(""), StatusKeyWording::FunctionKeys);
  EXPECT_EQ(StatusKeyWordingFor("7600"), StatusKeyWording::EscapeDigits);
  EXPECT_EQ(StatusKeyWordingFor("5402"), StatusKeyWording::EscapeDigits);
}

TEST(StatusKeyWording, LabelsOfTheTenFunctionKeys) {
  EXPECT_EQ(FunctionKeyLabel(1, StatusKeyWording::FunctionKeys), "~F1~");
  EXPECT_EQ(FunctionKeyLabel(10, StatusKeyWording::FunctionKeys), "~F10~");
  EXPECT_EQ(FunctionKeyLabel(1, StatusKeyWording::EscapeDigits), "~Esc 1~");
  EXPECT_EQ(FunctionKeyLabel(9, StatusKeyWording::EscapeDigits), "~Esc 9~");
  EXPECT_EQ(FunctionKeyLabel(10, StatusKeyWording::EscapeDigits), "~Esc 0~");
}

// The application at 80x25, built with one wording; the wording goes back
// to the function keys afterwards, as every other test expects it.
class StatusKeysAppTest : public ::testing::Test {
 protected:
  void SetUp() override { app_test::WriteFile("Glossary.stm", glossary_test::ThreeEntryFile()); }
  void TearDown() override {
    app.reset();
    SetStatusKeyWording(StatusKeyWording::FunctionKeys);
  }
  void Start(StatusKeyWording wording) {
    SetStatusKeyWording(wording);
    app = std::make_unique<TTutorApp>(screen, std::vector<std::string>{});
    screen.PushKey(kbEnter);  // the message that there is no help file
    app_test::Step(*app, screen);
  }
  // The status line as drawn for a window with this help context in front.
  std::string StatusLineFor(std::uint16_t context) {
    TProgram::StatusLine->HelpCtx = 0xFFFE;  // forces a fresh look-up
    auto* w = new TWindow(TRect(0, 0, 30, 8), "w", 0);
    w->HelpCtx = context;
    TProgram::DeskTop->Insert(w);
    app->Idle();
    app->UpdateScreen();
    std::string line = screen.RowText(24);
    Destroy(w);
    return line;
  }

  app_test::ScratchCurrentDir dir_;
  textscreen::HeadlessScreen screen;
  std::unique_ptr<TTutorApp> app;
};

TEST_F(StatusKeysAppTest, AnOrdinaryTerminalShowsTheFunctionKeys) {
  Start(StatusKeyWording::FunctionKeys);
  EXPECT_EQ(screen.RowText(24).rfind(" F1 Help  F2 Calculator  F4 Glossary  F10 Menu  Alt-X Exit  ", 0), 0u)
      << screen.RowText(24);
}

TEST_F(StatusKeysAppTest, ATerminalThatKeepsF1AndF10ShowsEscThenADigit) {
  Start(StatusKeyWording::EscapeDigits);
  EXPECT_EQ(screen.RowText(24).rfind(" Esc 1 Help  F2 Calculator  F4 Glossary  Esc 0 Menu  Alt-X Exit  ", 0), 0u)
      << screen.RowText(24);
  const std::pair<std::uint16_t, const char*> cases[] = {
      {hcPracticeExam, " Esc 1 Help  Esc Exit  F2 Calculator  F4 Glossary  Enter Select Answer  "},
      {hcFinalExam, " Esc 1 Help  F2 Calculator  F9 Score  PgDn Next  PgUp Previous  "},
      {hcMathSolution, " Esc 1 Display Math Solution  "},
      {hcExplainCorrect, " Esc 1 Explain Answer  Esc Next Question  "},
      {hcSpecialStudy, " Esc 1 Help \u2502 Reviews misc. ares of real estate principles & practice "},
      {100, " Esc 1 Help  "},
  };
  for (const auto& [context, expected] : cases)
    EXPECT_EQ(StatusLineFor(context).rfind(expected, 0), 0u) << context << ": " << StatusLineFor(context);
}

// Every status line definition as it was built: contexts, and each item's
// text, key and command.
struct Item {
  std::string Text;
  std::uint16_t Key, Command;
};
struct Definition {
  std::uint16_t Min, Max;
  std::vector<Item> Items;
};

std::vector<Definition> Definitions() {
  std::vector<Definition> found;
  for (TStatusDef* d = TProgram::StatusLine->Defs; d; d = d->Next) {
    found.push_back({d->Min, d->Max, {}});
    for (TStatusItem* i = d->Items; i; i = i->Next) found.back().Items.push_back({i->Text, i->KeyCode, i->Command});
  }
  return found;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  if (text.rfind(from, 0) == 0) text.replace(0, from.size(), to);
  return text;
}

TEST_F(StatusKeysAppTest, OnlyTheNamesOfF1AndF10ChangeAndEveryItemStillFits) {
  Start(StatusKeyWording::FunctionKeys);
  const std::vector<Definition> plain = Definitions();
  app.reset();
  Start(StatusKeyWording::EscapeDigits);
  const std::vector<Definition> escaped = Definitions();

  ASSERT_EQ(plain.size(), escaped.size());
  int renamed = 0;
  for (std::size_t d = 0; d < plain.size(); ++d) {
    SCOPED_TRACE("definition for contexts " + std::to_string(plain[d].Min) + "-" + std::to_string(plain[d].Max));
    EXPECT_EQ(escaped[d].Min, plain[d].Min);
    EXPECT_EQ(escaped[d].Max, plain[d].Max);
    ASSERT_EQ(escaped[d].Items.size(), plain[d].Items.size());
    int column = 0;
    for (std::size_t i = 0; i < plain[d].Items.size(); ++i) {
      const Item& was = plain[d].Items[i];
      const Item& is = escaped[d].Items[i];
      // The same key and command: F1 and F10 still work where they reach us.
      EXPECT_EQ(is.Key, was.Key);
      EXPECT_EQ(is.Command, was.Command);
      EXPECT_EQ(is.Text, Replaced(Replaced(was.Text, "~F10~", "~Esc 0~"), "~F1~", "~Esc 1~"));
      renamed += is.Text != was.Text;
      if (is.Text.empty()) continue;
      // The status line draws an item only when it ends inside the row.
      EXPECT_LT(column + CStrLen(is.Text), 80) << is.Text;
      column += CStrLen(is.Text) + 2;
    }
  }
  EXPECT_GT(renamed, 20);  // every definition's F1, and F10 Menu
}

}  // namespace
