// SPDX-License-Identifier: BSD-2-Clause
// The exams inside the whole program: the menu commands open them with
// their titles and help contexts, the status lines drive them (Enter, Esc,
// F1, F2, F4, F9, PgUp, PgDn), and an unfit question file is reported by
// name.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeinfo>

#include "app/app_test_support.h"
#include "common/commands.h"
#include "app/tutor_app.h"
#include "exam/exam_registration.h"
#include "exam/exam_test_support.h"
#include "exam/final_exam_window.h"
#include "exam/practice_window.h"
#include "exam/question_draw.h"
#include "exam/question_file.h"
#include "glossary/glossary_test_support.h"
#include "platform/os/file_search.h"
#include "tools/calculator.h"

namespace {

using exam_test::RightChoice;
using exam_test::Shows;
using exam_test::WrongChoice;

class ExamAppTest : public app_test::RunningApp {
 protected:
  ExamAppTest() {
    dir.Write("Glossary.stm", glossary_test::ThreeEntryFile());
    Start();  // the help that opens at start finds no help file here
  }
  // The words of the message box, the modal view on the desktop, as drawn now.
  std::string WordsInTheBox() {
    app->UpdateScreen();
    const TRect box = Current()->GetBounds();
    const TPoint at = TProgram::DeskTop->MakeGlobal(box.A);
    return exam_test::WordsIn(screen, at.X, at.Y, at.X + box.B.X - box.A.X, at.Y + box.B.Y - box.A.Y);
  }
};

TEST_F(ExamAppTest, EachMenuCommandOpensItsExam) {
  const struct {
    std::uint16_t command;
    const char* base;
    const char* title;
    std::uint16_t context;
    bool final;
  } rows[] = {
      {cmMathExam, "math", "Math Practice Questions", hcPracticeExam, false},
      {cmPrinciplesExam, "law", "Principles & Practice Questions", hcPracticeExam, false},
      {cmValuationExam, "appraisa", "Valuation Practice Questions", hcPracticeExam, false},
      {cmFinanceExam, "finance", "Finance Practice Questions", hcPracticeExam, false},
      {cmSpecialExam, "special", "Special Fields Practice Questions", hcPracticeExam, false},
      {cmFinalExam, "exam", "Real Estate Exam Questions", hcFinalExam, true},
  };
  for (const auto& r : rows) {
    dir.Write(std::string(r.base) + ".stm", exam_test::QuestionFile(r.final ? 100 : 20));
    Command(r.command);
    auto* w = dynamic_cast<TExamWindow*>(Current());
    ASSERT_NE(w, nullptr) << r.title;
    EXPECT_EQ(w->Title, r.title);
    EXPECT_EQ(w->HelpCtx, r.context) << r.title;
    EXPECT_EQ(ExamBaseName, r.base);
    EXPECT_EQ(dynamic_cast<TFinalExamWindow*>(w) != nullptr, r.final) << r.title;
    EXPECT_TRUE(Shows(screen, std::string(" ") + r.title + " ")) << r.title;
    if (r.final) {
      EXPECT_EQ(StatusLine().find("F1 Help  F2 Calculator  F9 Score  PgDn Next  PgUp Previous"), 1u) << StatusLine();
      const TPoint closeBox = w->MakeGlobal({3, 0});
      screen.PushClick({closeBox.X, closeBox.Y});
      Step();
    } else {
      EXPECT_EQ(StatusLine().find("F1 Help  Esc Exit  F2 Calculator  F4 Glossary  Enter Select Answer"), 1u)
          << StatusLine();
      Press(kbEsc);  // closes the exam without a score
    }
    EXPECT_EQ(Current(), nullptr) << r.title;
    EXPECT_TRUE(TView::CommandEnabled(cmQuit)) << r.title;
  }
}

TEST_F(ExamAppTest, APracticeExamByTheStatusLineKeys) {
  SetQuestionDrawForTesting(exam_test::DrawFrom(0));
  dir.Write("law.stm", exam_test::QuestionFile(20));
  Command(cmPrinciplesExam);
  auto* w = dynamic_cast<TPracticeWindow*>(Current());
  ASSERT_NE(w, nullptr);
  Press(kbEnter);  // no choice yet: nothing
  EXPECT_EQ(w->QuestionNo, 1);
  EXPECT_FALSE(TView::CommandEnabled(cmQuit));
  Press(kbAltX);  // quit is disabled while the exam is open
  EXPECT_EQ(Current(), w);

  std::string status;
  std::uint16_t context = 0;
  script.WhenWaiting([&] {
    app->Idle();
    app->UpdateScreen();
    status = StatusLine();
    context = app->GetHelpCtx();
    screen.PushKey(kbEsc);  // "Esc Next Question"
  });
  screen.PushKey(Key(RightChoice(w->Position)));
  Press(kbEnter);
  EXPECT_EQ(status.find("F1 Help  Esc Next Question"), 1u) << status;
  EXPECT_EQ(context, hcCorrect);
  EXPECT_EQ(w->QuestionNo, 2);
  EXPECT_EQ(w->NumCorrect, 1);

  script.WhenWaiting([&] {
    context = app->GetHelpCtx();
    screen.PushKey(kbEnter);
  });
  screen.PushKey(Key(WrongChoice(w->Position)));
  Press(kbEnter);
  EXPECT_EQ(context, hcIncorrect);
  EXPECT_EQ(w->QuestionNo, 3);

  // Esc in the window: closed, no score, the commands back.
  bool scored = false;
  script.WhenWaiting([&] {
    app->UpdateScreen();
    scored = Shows(screen, "That is all");
    screen.PushKey(kbEnter);
  });
  Press(kbEsc);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_FALSE(scored);
  for (std::uint16_t c : {cmQuit, cmAbout, cmFinalExam, cmIntroduction, cmSpecialStudy})
    EXPECT_TRUE(TView::CommandEnabled(c)) << c;
}

TEST_F(ExamAppTest, F1InAJudgementBoxAsksForHelpOnItsContext) {
  const struct {
    const char* base;
    std::uint16_t command;
    bool right;
    std::uint16_t context;  // with the question at position 9
    const char* status;
  } cases[] = {
      {"math", cmMathExam, true, 37 + 9, "F1 Display Math Solution"},
      {"math", cmMathExam, false, 37 + 9, "F1 Display Math Solution"},
      {"law", cmPrinciplesExam, true, hcCorrect, "F1 Help  Esc Next Question"},
      {"appraisa", cmValuationExam, false, hcIncorrect, "F1 Help  Esc Next Question"},
  };
  for (const auto& c : cases) {
    SetQuestionDrawForTesting(exam_test::DrawFrom(9));
    dir.Write(std::string(c.base) + ".stm", exam_test::QuestionFile(20));
    Command(c.command);
    std::string status;
    std::uint16_t context = 0;
    bool helpAsked = false;
    script.WhenWaiting([&] {
      app->Idle();
      app->UpdateScreen();
      status = StatusLine();
      context = app->GetHelpCtx();  // what the help window is opened on
      screen.PushKey(kbF1);
    });
    // No help file here: the help command shows so, over the box.
    script.WhenWaiting([&] {
      app->UpdateScreen();
      helpAsked = Shows(screen, "Could not open help file.");
      screen.PushKey(kbEnter);  // the message
      screen.PushKey(kbEnter);  // the judgement box
    });
    screen.PushKey(Key(c.right ? RightChoice(9) : WrongChoice(9)));
    Press(kbEnter);
    EXPECT_EQ(context, c.context) << c.base;
    EXPECT_EQ(status.find(c.status), 1u) << c.base << ": " << status;
    EXPECT_TRUE(helpAsked) << c.base;
    Press(kbEsc);
    EXPECT_EQ(Current(), nullptr);
  }
}

TEST_F(ExamAppTest, TheFinalExamByItsStatusLineKeys) {
  dir.Write("exam.stm", exam_test::QuestionFile(100));
  Command(cmFinalExam);
  auto* w = dynamic_cast<TFinalExamWindow*>(Current());
  ASSERT_NE(w, nullptr);
  Press(kbPgDn);
  EXPECT_EQ(w->Position, 1);
  Press(kbPgUp);
  Press(kbPgUp);
  EXPECT_EQ(w->Position, 99);
  Press(kbEsc);
  Press(kbEnter);
  EXPECT_EQ(Current(), w);

  // F4 does nothing while it is open: the glossary command is disabled.
  EXPECT_FALSE(TView::CommandEnabled(cmGlossary));
  Press(kbF4);
  EXPECT_EQ(Current(), w);
  EXPECT_FALSE(Shows(screen, "Abstract"));

  // F2 opens the calculator beside it; F2 there hides it again.
  Press(kbF2);
  EXPECT_TRUE(CalculatorOpen);
  EXPECT_EQ(Current(), Calculator);
  Press(kbF2);
  EXPECT_EQ(Current(), w);

  Press(static_cast<std::uint16_t>(Key(RightChoice(99))));
  std::string overall;
  script.WhenWaiting([&] {
    app->UpdateScreen();
    const textscreen::Point at = exam_test::Find(screen, "Overall Score = ");
    if (at.Y >= 0) overall = screen.RowBytes(at.Y).substr(static_cast<std::size_t>(at.X), 19);
    screen.PushKey(kbEnter);
  });
  Press(kbF9);
  EXPECT_EQ(overall, "Overall Score =   1");
  EXPECT_FALSE(dynamic_cast<TFinalExamWindow*>(Current()));
  EXPECT_TRUE(TView::CommandEnabled(cmGlossary));
}

TEST_F(ExamAppTest, AnUnfitQuestionFileIsReportedByName) {
  const struct {
    std::uint16_t command;
    const char* file;
    int count;  // -1: no file
    const char* message;
  } cases[] = {
      {cmSpecialExam, "special.stm", -1, "The question file SPECIAL.STM is missing."},
      {cmMathExam, "math.stm", 5, "The question file MATH.STM has 5 questions; this exam needs 20."},
      {cmFinanceExam, "finance.stm", 101, "The question file FINANCE.STM has more than 100 questions."},
      {cmFinalExam, "exam.stm", 20, "The question file EXAM.STM has 20 questions; this exam needs 100."},
  };
  for (const auto& c : cases) {
    std::remove(c.file);
    if (c.count >= 0) dir.Write(c.file, exam_test::QuestionFile(c.count));
    std::string shown;
    script.WhenWaiting([&] {
      shown = WordsInTheBox();
      EXPECT_TRUE(Shows(screen, " Error ")) << c.file;
      screen.PushKey(kbEnter);
    });
    Command(c.command);
    EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
    EXPECT_EQ(Current(), nullptr) << c.file;
    EXPECT_TRUE(TView::CommandEnabled(c.command)) << c.file;
  }
}

// A key of "7" in question 5 would judge every answer to it wrong: the
// file is refused as damaged, and the program goes on to open a whole one.
TEST_F(ExamAppTest, AQuestionFileWithADamagedQuestionIsReportedAndTheProgramGoesOn) {
  exam_test::Bytes damaged = exam_test::QuestionFile(0);
  damaged[2] = damaged[4] = 20;
  for (int p = 0; p < 20; ++p) {
    TQuestion q = exam_test::FixtureQuestion(p);
    if (p == 4) q.CorrectAnswer = "7";
    exam_test::AppendQuestion(damaged, q);
  }
  dir.Write("law.stm", damaged);
  std::string shown;
  script.WhenWaiting([&] {
    shown = WordsInTheBox();
    EXPECT_TRUE(Shows(screen, " Error "));
    screen.PushKey(kbEnter);
  });
  Command(cmPrinciplesExam);
  EXPECT_NE(shown.find("The question file LAW.STM is damaged or unreadable."), std::string::npos) << shown;
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(Questions, nullptr);
  EXPECT_TRUE(TView::CommandEnabled(cmPrinciplesExam));

  dir.Write("law.stm", exam_test::QuestionFile(20));
  Command(cmPrinciplesExam);
  ASSERT_NE(dynamic_cast<TPracticeWindow*>(Current()), nullptr);
  EXPECT_TRUE(Shows(screen, " Principles & Practice Questions "));
  Press(kbEsc);
}

TEST_F(ExamAppTest, AQuestionFileFoundNowhereIsReportedWithEveryPlaceLookedIn) {
  os::SetDataDirectories({"/nowhere/later"}, {"/nowhere/first"});
  std::remove("special.stm");
  std::string shown;
  script.WhenWaiting([&] {
    shown = WordsInTheBox();
    screen.PushKey(kbEnter);
  });
  Command(cmSpecialExam);
  os::SetDataDirectories({});
  const std::size_t message = shown.find("The question file SPECIAL.STM is missing."),
                    heading = shown.find("Looked for special.stm in:"), first = shown.find("/nowhere/first"),
                    here = shown.find("(the current directory)"), later = shown.find("/nowhere/later");
  ASSERT_NE(later, std::string::npos) << shown;
  EXPECT_LT(message, heading);
  EXPECT_LT(heading, first);
  EXPECT_LT(first, here);
  EXPECT_LT(here, later);
}

}  // namespace
