// SPDX-License-Identifier: BSD-2-Clause
// The final exam window on a headless screen: moving through the file
// with wrap-around, choices recorded at once and shown again, the score
// report, and closing.
#include "exam/final_exam_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/commands.h"
#include "exam/exam_window_fixture.h"
#include "exam/final_exam_sections.h"

namespace {

using exam_test::RightChoice;
using exam_test::Shows;
using exam_test::WrongChoice;

constexpr std::uint8_t kNormalText = 0x1F, kHighlightedText = 0x1E;

class FinalExamWindowTest : public exam_test::ExamWindowTest {
 protected:
  TFinalExamWindow* Open(int count = FinalExamQuestionCount) {
    return OpenExam<TFinalExamWindow>("exam", count, "Real Estate Exam Questions", hcFinalExam);
  }
  void Press(std::uint16_t key) {
    screen.PushKey(key);
    Step();
  }
  // The lit answer pane (1 to 4), 0 for none, as the screen shows it.
  int LitPane() {
    int lit = 0;
    for (int i = 0; i < 4; ++i)
      if (screen.AttrAt(12, 12 + 3 * i) == kHighlightedText) lit = lit ? -1 : i + 1;
    return lit;
  }
  // F9, and the report's lines while it shows.
  std::vector<std::string> Score() {
    std::vector<std::string> lines;
    script.WhenWaiting([&] {
      lines = BoxLines(2, 2, 48, 10);
      EXPECT_TRUE(Shows(screen, " These are your scores!!! "));
      screen.PushKey(kbEnter);
    });
    Command(cmScore);
    return lines;
  }
};

TEST_F(FinalExamWindowTest, OpensOnTheFirstQuestionWithNothingAnswered) {
  auto* w = Open();
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(w->Position, 0);
  EXPECT_EQ(w->Choice, 0);
  EXPECT_EQ(screen.RowBytes(2).substr(1, 12), "Question:  1");
  EXPECT_EQ(screen.RowBytes(4).substr(3, 15), "Question 1 text");
  EXPECT_EQ(screen.RowBytes(12).substr(12, 13), "Answer A of 1");
  EXPECT_EQ(LitPane(), 0);
  for (std::uint8_t a : FinalAnswers) EXPECT_EQ(a, 6);
  EXPECT_TRUE(Shows(screen, " Real Estate Exam Questions "));
}

TEST_F(FinalExamWindowTest, MovingWrapsAroundAtBothEndsWithoutATone) {
  auto* w = Open();
  struct Move {
    const char* what;
    std::function<void()> input;
    int position;
    const char* numberLine;
  };
  const Move moves[] = {
      {"PgUp on the first shows the last", [&] { Press(kbPgUp); }, 99, "Question: 100"},
      {"PgDn on the last shows the first", [&] { Press(kbPgDn); }, 0, "Question:  1"},
      {"PgDn", [&] { Press(kbPgDn); }, 1, "Question:  2"},
      {"the next command", [&] { Command(cmNextItem); }, 2, "Question:  3"},
      {"the previous command", [&] { Command(cmPrevItem); }, 1, "Question:  2"},
      {"the previous command on the first", [&] { Command(cmPrevItem); Command(cmPrevItem); }, 99, "Question: 100"},
  };
  for (const Move& m : moves) {
    m.input();
    EXPECT_EQ(w->Position, m.position) << m.what;
    EXPECT_EQ(screen.RowBytes(2).substr(1, 13), std::string(m.numberLine) + (m.position < 99 ? " " : "")) << m.what;
    const std::string text = "Question " + std::to_string(m.position + 1) + " text";
    EXPECT_EQ(screen.RowBytes(4).substr(3, text.size()), text) << m.what;
    const std::string more = "More of " + std::to_string(m.position + 1);
    EXPECT_EQ(screen.RowBytes(8).substr(3, more.size()), more) << m.what;
    const std::string d = "Answer D of " + std::to_string(m.position + 1);
    EXPECT_EQ(screen.RowBytes(21).substr(12, d.size()), d) << m.what;
  }
  EXPECT_TRUE(screen.Recorder().Tones().empty());
}

TEST_F(FinalExamWindowTest, AChoiceIsRecordedAtOnceAndShowsAgainWhenComingBack) {
  auto* w = Open();
  Press('b');
  EXPECT_EQ(FinalAnswers[0], 2);  // before any move
  ASSERT_EQ(screen.Recorder().Tones().size(), 1u);
  EXPECT_EQ(screen.Recorder().Tones()[0].Hz, 200);
  EXPECT_EQ(LitPane(), 2);
  Press(kbPgDn);
  EXPECT_EQ(LitPane(), 0);
  EXPECT_EQ(w->Choice, 6);
  Press(kbUp);  // from no answer: D
  EXPECT_EQ(FinalAnswers[1], 4);
  Press(kbPgUp);
  EXPECT_EQ(w->Choice, 2);
  EXPECT_EQ(LitPane(), 2);
  screen.PushClick({30, 18});  // answer pane C
  Step();
  EXPECT_EQ(FinalAnswers[0], 3);  // replaced
  Press(kbPgDn);
  EXPECT_EQ(LitPane(), 4);
  Press(kbPgUp);
  EXPECT_EQ(LitPane(), 3);
  // A click on the question records its pane's number: no answer, no highlight.
  screen.PushClick({10, 4});
  Step();
  EXPECT_EQ(FinalAnswers[0], 8);
  EXPECT_EQ(LitPane(), 0);
  // Tab goes on from there to A.
  Press(kbTab);
  EXPECT_EQ(FinalAnswers[0], 1);
}

TEST_F(FinalExamWindowTest, EscAndEnterDoNothing) {
  auto* w = Open();
  Press('a');
  screen.Recorder().Clear();
  Press(kbEsc);
  Press(kbEnter);
  EXPECT_TRUE(IsOpen(w));
  EXPECT_EQ(w->Position, 0);
  EXPECT_EQ(FinalAnswers[0], 1);
  EXPECT_TRUE(screen.Recorder().Tones().empty());
  EXPECT_FALSE(Shows(screen, "These are your scores"));
}

TEST_F(FinalExamWindowTest, F9WithNothingAnswered) {
  Open();
  const std::vector<std::string> lines = Score();
  ASSERT_EQ(lines.size(), 10u) << Rows();
  EXPECT_EQ(lines[0], "Overall Score =   0");
  EXPECT_EQ(lines[2], "\xB3Section             \xB3# Right \xB3# Wrong \xB3Score \xB3");
  EXPECT_EQ(lines[4], "\xB3Law/Transfer/Agency \xB3    0   \xB3    55  \xB3   0  \xB3");
  EXPECT_EQ(lines[5], "\xB3Valuation           \xB3    0   \xB3    15  \xB3   0  \xB3");
  EXPECT_EQ(lines[6], "\xB3" "Finance             \xB3    0   \xB3    15  \xB3   0  \xB3");
  EXPECT_EQ(lines[7], "\xB3Special Fields      \xB3    0   \xB3    15  \xB3   0  \xB3");
  EXPECT_EQ(lines[8].substr(0, 2), "\xC0\xC4");
  EXPECT_EQ(lines[9], "");
}

TEST_F(FinalExamWindowTest, F9RightAfterAChoiceCountsItBySection) {
  Open();
  Press(static_cast<std::uint16_t>(Key(RightChoice(0))));  // position 0, right
  Press(kbPgDn);
  Press(static_cast<std::uint16_t>(Key(WrongChoice(1))));  // position 1, wrong
  Press(kbPgUp);
  Press(kbPgUp);  // the last question, in Special Fields
  Press(static_cast<std::uint16_t>(Key(RightChoice(99))));
  for (int p = 99; p > 55; --p) Press(kbPgUp);  // back to the first Valuation question
  Press(static_cast<std::uint16_t>(Key(RightChoice(55))));
  const std::vector<std::string> lines = Score();  // at once, without moving
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Overall Score =   3");
  EXPECT_EQ(lines[4], "\xB3Law/Transfer/Agency \xB3    1   \xB3    54  \xB3   1  \xB3");
  EXPECT_EQ(lines[5], "\xB3Valuation           \xB3    1   \xB3    14  \xB3   6  \xB3");
  EXPECT_EQ(lines[7], "\xB3Special Fields      \xB3    1   \xB3    14  \xB3   6  \xB3");
}

TEST_F(FinalExamWindowTest, TheSweepPlaysBeforeTheReportAndTheWindowClosesAfterIt) {
  auto* w = Open();
  screen.Recorder().Clear();
  std::size_t tonesBefore = 0;
  script.WhenWaiting([&] {
    tonesBefore = screen.Recorder().Tones().size();
    screen.PushKey(kbEsc);  // Esc ends the report like its button
  });
  Command(cmScore);
  EXPECT_EQ(tonesBefore, 561u);
  ASSERT_FALSE(screen.Recorder().Tones().empty());
  EXPECT_EQ(screen.Recorder().Tones().front().Hz, 440);
  EXPECT_EQ(screen.Recorder().Tones().back().Hz, 1000);
  EXPECT_FALSE(IsOpen(w));
  EXPECT_EQ(Questions, nullptr);
}

TEST_F(FinalExamWindowTest, ASecondFinalExamStartsCleared) {
  auto* w = Open();
  Press('c');
  Press(kbPgDn);
  Press('d');
  screen.PushClick({3, 1});  // the close box: no report
  Step();
  EXPECT_FALSE(IsOpen(w));
  w = Open();
  for (std::uint8_t a : FinalAnswers) EXPECT_EQ(a, 6);
  EXPECT_EQ(w->Choice, 0);
  EXPECT_EQ(LitPane(), 0);
  Press(kbPgDn);
  EXPECT_EQ(LitPane(), 0);
}

TEST_F(FinalExamWindowTest, CommandsAndTheGlossaryAreGreyedWhileOpenAndBackAfterEveryWayOfClosing) {
  const std::uint16_t exclusive[] = {cmQuit, cmAbout, cmGlossary, cmMathExam, cmPrinciplesExam, cmValuationExam,
                                     cmFinanceExam, cmSpecialExam, cmFinalExam, cmIntroduction, cmStrategies,
                                     cmPrinciplesStudy, cmFinanceStudy, cmValuationStudy, cmSpecialStudy};
  struct Way {
    const char* what;
    std::function<void()> close;
  };
  const Way ways[] = {
      {"the close box", [&] {
         screen.PushClick({3, 1});
         Step();
       }},
      {"the report", [&] { Score(); }},
  };
  for (const Way& way : ways) {
    auto* w = Open();
    for (std::uint16_t c : exclusive) EXPECT_FALSE(TView::CommandEnabled(c)) << way.what << " " << c;
    EXPECT_TRUE(TView::CommandEnabled(cmCalculator));
    way.close();
    EXPECT_FALSE(IsOpen(w)) << way.what;
    for (std::uint16_t c : exclusive) EXPECT_TRUE(TView::CommandEnabled(c)) << way.what << " " << c;
  }
}

TEST_F(FinalExamWindowTest, AFileThatIsNotTheWholeExamOpensNothing) {
  const struct {
    int count;
    const char* message;
  } cases[] = {
      {0, "The question file EXAM.STM has 0 questions; this exam needs 100."},
      {99, "The question file EXAM.STM has 99 questions; this exam needs 100."},
      {101, "The question file EXAM.STM has more than 100 questions."},
  };
  for (const auto& c : cases) {
    dir.Write("exam.stm", exam_test::QuestionFile(c.count));
    auto* w = new TFinalExamWindow(TRect(), "Real Estate Exam Questions", "exam");
    EXPECT_EQ(w->LoadFailure(), c.message);
    script.WhenWaiting([&] { screen.PushKey(kbEnter); });
    EXPECT_FALSE(OpenExamWindow(w, hcFinalExam));
    EXPECT_TRUE(TView::CommandEnabled(cmGlossary));
  }
}

}  // namespace
