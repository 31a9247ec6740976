// SPDX-License-Identifier: BSD-2-Clause
// Explanations and the review inside the whole program: F1 in the
// "Correct" and "Incorrect" boxes with and without an explanation file,
// the review that the end of a practice exam and the final exam's score
// report offer, and the menu item "Review Last Exam", greyed until an exam
// has ended.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "common/commands.h"
#include "app/tutor_app.h"
#include "course/context_help_window.h"
#include "course/topic_file_test_support.h"
#include "exam/exam_registration.h"
#include "exam/exam_review.h"
#include "exam/exam_test_support.h"
#include "exam/final_exam_window.h"
#include "exam/practice_window.h"
#include "exam/question_draw.h"
#include "exam/review_page.h"
#include "exam/review_window.h"
#include "glossary/glossary_test_support.h"

namespace {

using exam_test::Find;
using exam_test::RightChoice;
using exam_test::Shows;
using exam_test::WrongChoice;

// An explanation file for a bank of `count` fixture questions: topic N
// explains question N + 1.
void WriteExplanations(const std::string& name, int count, int skip = -1) {
  std::vector<topic_test::Topic> topics;
  for (int p = 0; p < count; ++p) {
    if (p == skip) continue;
    const std::string n = std::to_string(p + 1);
    topics.push_back({static_cast<std::int16_t>(p),
                      {{1, "Why question " + n + " has its answer.\r"},
                       {0, "\r"},
                       {1, "Course: Principles & Practice, \"Page " + n + "\".\r"}}});
  }
  topic_test::WriteTopicFile(name, topics);
}

// A help file with the boxes' own topics and the review's.
void WriteHelpFile() {
  topic_test::WriteTopicFile("help.hlp", {{0, {{0, "Welcome page\r"}}},
                                          {hcIncorrect, {{0, "The Incorrect box's help\r"}}},
                                          {hcCorrect, {{0, "The Correct box's help\r"}}},
                                          {hcReviewWindow, {{0, "The review window's help\r"}}}});
}

class ReviewAppTest : public app_test::RunningApp {
 protected:
  ReviewAppTest() {
    dir.Write("Glossary.stm", glossary_test::ThreeEntryFile());
    dir.Write("law.stm", exam_test::QuestionFile(20));
    dir.Write("exam.stm", exam_test::QuestionFile(100));
    Start();  // the help that opens at start finds no help file here
  }
  // Opens the Principles & Practice exam and answers all but its last
  // question: the first `wrong` of them wrongly.
  TPracticeWindow* AnswerNineteen(int wrong) {
    SetQuestionDrawForTesting(exam_test::DrawFrom(0));
    Command(cmPrinciplesExam);
    auto* w = dynamic_cast<TPracticeWindow*>(Current());
    EXPECT_NE(w, nullptr);
    for (int q = 1; q < 20; ++q) {
      screen.PushKey(Key(q <= wrong ? WrongChoice(w->Position) : RightChoice(w->Position)));
      screen.PushKey(kbEnter);
      screen.PushKey(kbEnter);
      Step();
    }
    return w;
  }
};

TEST_F(ReviewAppTest, F1InAJudgementBoxExplainsTheAnswerAndLeadsToTheBoxsHelp) {
  const struct {
    const char* what;
    bool right;
    bool explanations, helpFile;
    int missing = -1;           // a question the explanation file lacks
    const char* status;         // while the box is up
    const char* shown;          // in the help window on F1
    const char* followed;       // after Tab and Enter there; null: no reference
  } cases[] = {
      {"right, explained", true, true, true, -1, "F1 Explain Answer  Esc Next Question",
       "Why question 10 has its answer.", "The Correct box's help"},
      {"wrong, explained", false, true, true, -1, "F1 Explain Answer  Esc Next Question",
       "Why question 10 has its answer.", "The Incorrect box's help"},
      {"wrong, the explanation missing", false, true, true, 9, "F1 Explain Answer  Esc Next Question",
       "The Incorrect box's help", nullptr},
      {"right, explained, no help file", true, true, false, -1, "F1 Explain Answer  Esc Next Question",
       "Why question 10 has its answer.", "No help available in this context."},
      {"right, no explanation file", true, false, true, -1, "F1 Help  Esc Next Question", "The Correct box's help",
       nullptr},
      {"wrong, no explanation file", false, false, true, -1, "F1 Help  Esc Next Question",
       "The Incorrect box's help", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove("law.exp");
    std::remove("help.hlp");
    if (c.explanations) WriteExplanations("law.exp", 20, c.missing);
    if (c.helpFile) WriteHelpFile();
    SetQuestionDrawForTesting(exam_test::DrawFrom(9));
    Command(cmPrinciplesExam);
    std::string status;
    bool shown = false, reference = false, followed = false;
    script.WhenWaiting([&] {
      Paint();
      status = StatusLine();
      screen.PushKey(kbF1);
    });
    script.WhenWaiting([&] {
      Paint();
      shown = Shows(screen, c.shown);
      reference = Shows(screen, "Help on this box");
      EXPECT_NE(dynamic_cast<TContextHelpWindow*>(app->Current), nullptr);
      screen.PushKey(kbTab);
      screen.PushKey(kbEnter);
    });
    script.WhenWaiting([&] {
      Paint();
      if (c.followed) followed = Shows(screen, c.followed);
      screen.PushKey(kbEsc);    // the help window
      screen.PushKey(kbEnter);  // the judgement box
    });
    screen.PushKey(Key(c.right ? RightChoice(9) : WrongChoice(9)));
    Press(kbEnter);
    EXPECT_EQ(status.find(c.status), 1u) << status;
    EXPECT_TRUE(shown);
    EXPECT_EQ(reference, c.followed != nullptr);
    EXPECT_EQ(followed, c.followed != nullptr);
    auto* w = dynamic_cast<TPracticeWindow*>(Current());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->QuestionNo, 2);
    Press(kbEsc);
    EXPECT_EQ(Current(), nullptr);
  }
}

TEST_F(ReviewAppTest, TheEndOfAPracticeExamOffersItsReview) {
  WriteExplanations("law.exp", 20);
  WriteHelpFile();
  const struct {
    int wrong;
    int pages;
    const char* first;  // the first page's first line
  } cases[] = {
      {0, 1, NothingMissedHeader},
      {1, 1, "Missed question 1 of 1  (question 1 of 20)"},
      {20, 20, "Missed question 1 of 20  (question 1 of 20)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.wrong) + " wrong");
    TPracticeWindow* w = AnswerNineteen(std::min(c.wrong, 19));
    std::string first, status, second, help;
    int pages = 0;
    bool examGone = false;
    script.WhenWaiting([&] { screen.PushKey(static_cast<std::uint16_t>('r')); });  // "That is all": Review
    script.WhenWaiting([&] {
      Paint();
      auto* review = dynamic_cast<TReviewWindow*>(Current());
      ASSERT_NE(review, nullptr);
      examGone = true;
      for (TView* v : TProgram::DeskTop->Subviews()) examGone = examGone && !dynamic_cast<TExamWindow*>(v);
      pages = review->PageCount();
      first = screen.RowBytes(2).substr(3, 60);
      first.erase(first.find_last_not_of(' ') + 1);
      status = StatusLine();
      screen.PushKey(kbF1);
    });
    script.WhenWaiting([&] {
      Paint();
      help = Shows(screen, "The review window's help") ? "shown" : "";
      screen.PushKey(kbEsc);
      screen.PushKey(kbPgDn);  // through the status line
    });
    script.WhenWaiting([&] {
      Paint();
      second = screen.RowBytes(2).substr(3, 60);
      second.erase(second.find_last_not_of(' ') + 1);
      screen.PushKey(kbEsc);
    });
    screen.PushKey(Key(c.wrong == 20 ? WrongChoice(w->Position) : RightChoice(w->Position)));
    screen.PushKey(kbEnter);
    screen.PushKey(kbEnter);
    Step();
    Step();
    EXPECT_FALSE(script.Pending());
    EXPECT_TRUE(examGone);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(status.find("F1 Help  PgDn Next  PgUp Previous  Esc Close"), 1u) << status;
    EXPECT_EQ(help, "shown");
    EXPECT_EQ(second, c.pages > 1 ? "Missed question 2 of 20  (question 2 of 20)" : first);
    EXPECT_EQ(Current(), nullptr);  // Esc closed it
    EXPECT_TRUE(TView::CommandEnabled(cmReviewLastExam));
    EXPECT_TRUE(TView::CommandEnabled(cmPrinciplesExam));
  }
}

TEST_F(ReviewAppTest, TheScoreReportOffersTheReviewOfWrongAndUnansweredQuestionsBySection) {
  WriteExplanations("exam.exp", 100);
  Command(cmFinalExam);
  auto* w = dynamic_cast<TFinalExamWindow*>(Current());
  ASSERT_NE(w, nullptr);
  // All right but question 3 (wrong), question 60 (a Valuation question,
  // unanswered) and question 90 (Special Fields, unanswered).
  for (int p = 0; p < 100; ++p) {
    if (p != 59 && p != 89) screen.PushKey(Key(p == 2 ? WrongChoice(p) : RightChoice(p)));
    screen.PushKey(kbPgDn);
  }
  Step();
  std::vector<std::string> heads, yours, explanations;
  script.WhenWaiting([&] {
    Paint();
    EXPECT_TRUE(Shows(screen, "Overall Score =  97"));
    const textscreen::Point at = Find(screen, "Review");
    EXPECT_EQ(at.Y, Find(screen, " Ok ").Y);  // beside Ok
    screen.PushClick({at.X, at.Y});
  });
  for (int page = 0; page < 3; ++page) {
    script.WhenWaiting([&] {
      Paint();
      auto* review = dynamic_cast<TReviewWindow*>(Current());
      ASSERT_NE(review, nullptr);
      auto row = [&](int y) {
        std::string r = screen.RowBytes(y).substr(3, 75);
        return r.erase(r.find_last_not_of(' ') + 1);
      };
      heads.push_back(row(2));
      yours.push_back(row(7));
      explanations.push_back(row(10));
      screen.PushKey(kbPgDn);
    });
  }
  script.WhenWaiting([&] { screen.PushKey(kbEsc); });
  Press(kbF9);
  Step();
  EXPECT_FALSE(script.Pending());
  EXPECT_EQ(heads, (std::vector<std::string>{"Missed question 1 of 3  (question 3 of 100, Law/Transfer/Agency)",
                                             "Missed question 2 of 3  (question 60 of 100, Valuation)",
                                             "Missed question 3 of 3  (question 90 of 100, Special Fields)"}));
  EXPECT_EQ(yours, (std::vector<std::string>{"Your answer:  D  Answer D of 3", "Your answer:  none",
                                             "Your answer:  none"}));
  EXPECT_EQ(explanations, (std::vector<std::string>{"Why question 3 has its answer.",
                                                    "Why question 60 has its answer.",
                                                    "Why question 90 has its answer."}));
  ASSERT_NE(LastExamReview(), nullptr);
  EXPECT_EQ(LastExamReview()->Missed.size(), 3u);
  // Ok alone ends the report as it always has: no review.
  Command(cmFinalExam);
  script.WhenWaiting([&] { screen.PushKey(kbEnter); });
  Press(kbF9);
  Step();
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(LastExamReview()->Missed.size(), 100u);  // nothing answered this time
}

TEST_F(ReviewAppTest, TheMenuItemIsGreyedUntilAnExamHasEndedAndWhileOneRuns) {
  // Opens the Practice Examinations menu on its last item and looks at it;
  // Enter chooses it, or Esc Esc leaves the menu.
  std::string hint;
  bool enabled = false;
  auto atTheMenuItem = [&](bool choose) {
    script.WhenWaiting([&, choose] {
      Paint();
      hint = StatusLine();
      enabled = TView::CommandEnabled(cmReviewLastExam);
      screen.PushKey(choose ? kbEnter : kbEsc);
      if (!choose) screen.PushKey(kbEsc);
    });
    screen.PushKey(kbAltP);
    screen.PushKey(kbUp);
  };
  atTheMenuItem(false);
  Step();
  EXPECT_NE(hint.find("Review the questions missed in the last exam"), std::string::npos) << hint;
  EXPECT_FALSE(enabled);
  Command(cmReviewLastExam);  // nothing to review yet: nothing opens
  EXPECT_EQ(Current(), nullptr);

  // An exam closed early leaves it greyed.
  Command(cmPrinciplesExam);
  Press(kbEsc);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_FALSE(TView::CommandEnabled(cmReviewLastExam));

  // After an exam has ended it opens the review of that exam.
  TPracticeWindow* w = AnswerNineteen(2);
  script.WhenWaiting([&] { screen.PushKey(kbEnter); });  // "That is all": Ok
  screen.PushKey(Key(RightChoice(w->Position)));
  screen.PushKey(kbEnter);
  Press(kbEnter);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(TView::CommandEnabled(cmReviewLastExam));
  int pages = 0;
  atTheMenuItem(true);
  script.WhenWaiting([&] {
    auto* review = dynamic_cast<TReviewWindow*>(Current());
    pages = review ? review->PageCount() : -1;
    screen.PushKey(kbEsc);
  });
  Step();
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(script.Pending());
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(Current(), nullptr);

  // Greyed while an exam runs, and back when it closes.
  Command(cmFinalExam);
  ASSERT_NE(dynamic_cast<TFinalExamWindow*>(Current()), nullptr);
  atTheMenuItem(false);
  Step();
  EXPECT_FALSE(enabled);
  const TPoint closeBox = Current()->MakeGlobal({3, 0});
  screen.PushClick({closeBox.X, closeBox.Y});
  Step();
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(TView::CommandEnabled(cmReviewLastExam));
}

}  // namespace
