// SPDX-License-Identifier: BSD-2-Clause
// The study record in the whole program: the practice and final exams
// recorded answer by answer and when they end (an exam left early stays
// unfinished), the questions missed coming back the next day in a practice
// exam of their own, reading resumed where it stopped, the Progress window,
// and the record's once-only message. Each test keeps its record in a
// scratch state directory and tells the record the time (TZ is UTC, so a
// day is 86,400 seconds).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/app_test_support.h"
#include "common/commands.h"
#include "app/progress_window.h"
#include "app/title_screen.h"
#include "app/tutor_app.h"
#include "course/course_window.h"
#include "course/topic_file_test_support.h"
#include "exam/exam_limits.h"
#include "exam/exam_registration.h"
#include "exam/exam_test_support.h"
#include "exam/final_exam_window.h"
#include "exam/practice_window.h"
#include "exam/question_draw.h"
#include "exam/question_file.h"
#include "exam/review_window.h"
#include "glossary/glossary_test_support.h"
#include "platform/tv/menu_view.h"
#include "record/study_record.h"

namespace {

namespace fs = std::filesystem;
using exam_test::RightChoice;
using exam_test::WrongChoice;

constexpr std::int64_t kMonday = 1741000000;  // 2025-03-03 11:06:40 UTC
constexpr std::int64_t kDay = 86400;

// The menu item of `command`, anywhere in the menu bar.
const TMenuItem* MenuItemOf(const TMenu* menu, std::uint16_t command) {
  for (const TMenuItem* item = menu ? menu->Items : nullptr; item; item = item->Next) {
    if (item->Command == command && !item->SubMenu) return item;
    if (const TMenuItem* found = MenuItemOf(item->SubMenu, command)) return found;
  }
  return nullptr;
}

// A course section of `pages` pages: "Law page N" on page N.
void WriteSection(const std::string& file, int pages) {
  std::vector<topic_test::Topic> topics;
  for (int n = 1; n <= pages; ++n)
    topics.push_back({static_cast<std::int16_t>(TCourseView::FirstPage + n - 1), {{0, "Law page " + std::to_string(n) + "\r"}}});
  topic_test::WriteTopicFile(file, topics);
}

// An explanation file for a bank of the fixture questions: "Why <what>
// question N." for question N.
void WriteExplanations(const std::string& file, const std::string& what, int count) {
  std::vector<topic_test::Topic> topics;
  for (int p = 0; p < count; ++p)
    topics.push_back({static_cast<std::int16_t>(p), {{1, "Why " + what + " question " + std::to_string(p + 1) + ".\r"}}});
  topic_test::WriteTopicFile(file, topics);
}

class RecordAppTest : public app_test::RunningApp {
 protected:
  RecordAppTest() {
    dir.Write("Glossary.stm", glossary_test::ThreeEntryFile());
    dir.Write("law.stm", exam_test::QuestionFile(20));
    dir.Write("exam.stm", exam_test::QuestionFile(100));
    char* cwd = getcwd(nullptr, 0);
    state_ = std::string(cwd) + "/state";
    std::free(cwd);
    if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
    ::setenv("TZ", "UTC", 1);
    tzset();
    SetQuestionDrawForTesting(exam_test::DrawFrom(0));
  }
  ~RecordAppTest() override {
    app.reset();  // before the record it uses
    record.reset();
    if (oldTz_)
      ::setenv("TZ", oldTz_->c_str(), 1);
    else
      ::unsetenv("TZ");
    tzset();
  }

  record::RecordPlace Place() const { return record::RecordPlaceFrom(false, std::nullopt, state_, std::nullopt); }
  // What the next wait shows: whether a box saying `text` is up (counted in
  // `boxes`) and every row (added to `said`); Enter then closes it.
  void WatchForBox(const std::string& text, int& boxes, std::string& said) {
    script.WhenWaiting([this, text, &boxes, &said] {
      Paint();
      if (Shows(text)) ++boxes;
      for (int y = 0; y < 25; ++y) said += screen.RowText(y) + "\n";
      screen.PushKey(kbEnter);
    });
  }
  std::string FilePath() const { return state_ + "/tamso/record.sqlite"; }
  record::StudyRecord::WallClock Clock() {
    return [this] { return now; };
  }
  // The program starts on a record at `place` (none: without one) and the
  // message that there is no help file is closed.
  void Start(std::optional<record::RecordPlace> place) {
    if (place) record = std::make_unique<record::StudyRecord>(*place, true, Clock());
    RunningApp::Start(record.get());
  }
  void Start() { Start(Place()); }
  // The program ends and starts again on the same file.
  void Restart() {
    app.reset();
    record.reset();
    Start();
  }
  // What another copy of the program finds in the file now.
  std::unique_ptr<record::StudyRecord> Look() const {
    return std::make_unique<record::StudyRecord>(Place(), false, [t = now] { return t; });
  }
  std::optional<record::BankProgress> Bank(record::ExamKind kind, const std::string& bank) const {
    for (record::BankProgress& b : Look()->ExamProgress(kind))
      if (b.Bank == bank) return b;
    return std::nullopt;
  }

  bool Shows(const std::string& text) const { return exam_test::Shows(screen, text); }
  static int RightOf(int position) { return QuestionAt(position) ? QuestionAt(position)->CorrectChoice() : 1; }
  static int WrongOf(int position) { return RightOf(position) % 4 + 1; }

  // Judges an answer to the question on screen of a practice window and
  // closes the verdict box; after the last one, Ok in the end box.
  void Judge(TPracticeWindow* w, bool right) {
    const bool last = w->QuestionNo == w->ExamLength();
    screen.PushKey(Key(right ? RightOf(w->Position) : WrongOf(w->Position)));
    screen.PushKey(kbEnter);
    screen.PushKey(kbEnter);
    if (last) script.WhenWaiting([this] { screen.PushKey(kbEnter); });
    Step();
  }
  // A practice exam of `bank` (a menu command), its first `answers`
  // answered, the first `wrong` of them wrongly.
  TPracticeWindow* TakePractice(std::uint16_t command, int answers, int wrong) {
    Command(command);
    auto* w = dynamic_cast<TPracticeWindow*>(Current());
    EXPECT_NE(w, nullptr);
    if (!w) return nullptr;
    for (int i = 0; i < answers; ++i) Judge(w, i >= wrong);
    return answers < 20 ? w : nullptr;
  }
  // The Practice Examinations menu opened, looked at and closed: the due
  // item's text and whether it can be chosen.
  std::pair<std::string, bool> DueItem() {
    std::pair<std::string, bool> seen;
    script.WhenWaiting([&] {
      const TMenuItem* item = MenuItemOf(TProgram::MenuBar->Menu, cmDueReview);
      seen = {item ? item->Name : "", item && !item->Disabled};
      screen.PushKey(kbEsc);
      screen.PushKey(kbEsc);
    });
    Press(kbAltP);
    return seen;
  }

  std::string state_;
  std::optional<std::string> oldTz_;
  std::int64_t now = kMonday;
  std::unique_ptr<record::StudyRecord> record;  // outlives the application
};

// ---- Exams ------------------------------------------------------------------

TEST_F(RecordAppTest, APracticeExamIsRecordedAnswerByAnswerAndAnExamLeftEarlyStaysUnfinished) {
  enum class Ending { Score, Esc, CloseBox };
  const struct {
    const char* what;
    int answers, wrong;
    Ending ending;
  } cases[] = {
      {"all twenty, three wrong, to the score", 20, 3, Ending::Score},
      {"five answered, two wrong, then Esc", 5, 2, Ending::Esc},
      {"one answered, wrong, then the close box", 1, 1, Ending::CloseBox},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(state_);
    app.reset();
    record.reset();
    Start();
    TPracticeWindow* w = TakePractice(cmPrinciplesExam, c.answers, c.wrong);
    if (c.ending != Ending::Score) {
      ASSERT_NE(w, nullptr);
      // Every answer is in the file as soon as it is judged.
      const std::optional<record::BankProgress> running = Bank(record::ExamKind::Practice, "law");
      ASSERT_TRUE(running);
      EXPECT_EQ(running->Answered, c.answers);
      EXPECT_EQ(running->Unfinished, 1);
      if (c.ending == Ending::Esc) {
        Press(kbEsc);
      } else {
        const TPoint closeBox = w->MakeGlobal({3, 0});
        screen.PushClick({closeBox.X, closeBox.Y});
        Step();
      }
    }
    EXPECT_EQ(Current(), nullptr);
    const std::optional<record::BankProgress> b = Bank(record::ExamKind::Practice, "law");
    ASSERT_TRUE(b);
    const bool finished = c.ending == Ending::Score;
    EXPECT_EQ(b->Finished, finished ? 1 : 0);
    EXPECT_EQ(b->Unfinished, finished ? 0 : 1);
    EXPECT_EQ(b->Answered, c.answers);
    EXPECT_EQ(b->Right, c.answers - c.wrong);
    EXPECT_EQ(b->LastPercent, finished ? std::optional<int>(85) : std::nullopt);
    // Ended, as far as the record goes, whichever way it ended.
    const std::vector<record::FinalAttempt> none = Look()->FinalAttempts();
    EXPECT_TRUE(none.empty());
  }
}

TEST_F(RecordAppTest, APracticeExamClosedBeforeAnyAnswerLeavesNothing) {
  Start();
  Command(cmPrinciplesExam);
  Press(kbEsc);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(Look()->ExamProgress(record::ExamKind::Practice).empty());
}

TEST_F(RecordAppTest, TheFinalExamRecordsEveryChoiceAndEndsWithItsSectionScores) {
  Start();
  Command(cmFinalExam);
  auto* w = dynamic_cast<TFinalExamWindow*>(Current());
  ASSERT_NE(w, nullptr);
  // Questions 1 and 2 wrong, 3 to 5 right; then back to question 1, made right.
  for (int p = 0; p < 5; ++p) {
    screen.PushKey(Key(p < 2 ? WrongChoice(p) : RightChoice(p)));
    screen.PushKey(kbPgDn);
  }
  Step();
  std::vector<record::FinalAttempt> running = Look()->FinalAttempts();
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(running[0].Exam.Answered, 5);
  EXPECT_EQ(running[0].Exam.Right, 3);
  EXPECT_FALSE(running[0].Exam.Ended);
  for (int p = 0; p < 5; ++p) screen.PushKey(kbPgUp);
  screen.PushKey(Key(RightChoice(0)));
  Press(kbEsc);  // does nothing in the final exam
  EXPECT_EQ(Current(), w);
  script.WhenWaiting([&] { screen.PushKey(kbEnter); });  // the score report: Ok
  Press(kbF9);
  EXPECT_EQ(Current(), nullptr);

  std::vector<record::FinalAttempt> attempts = Look()->FinalAttempts();
  ASSERT_EQ(attempts.size(), 1u);
  const record::FinalAttempt& a = attempts[0];
  EXPECT_TRUE(a.Exam.Finished);
  EXPECT_EQ(a.Exam.Answered, 5);
  EXPECT_EQ(a.Exam.Right, 4);
  EXPECT_EQ(a.Exam.Total, 100);
  ASSERT_EQ(a.Sections.size(), 4u);
  const std::vector<std::tuple<std::string, int, int>> expected = {
      {"Law/Transfer/Agency", 4, 55}, {"Valuation", 0, 15}, {"Finance", 0, 15}, {"Special Fields", 0, 15}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(a.Sections[i].Name, std::get<0>(expected[i]));
    EXPECT_EQ(a.Sections[i].Right, std::get<1>(expected[i]));
    EXPECT_EQ(a.Sections[i].Total, std::get<2>(expected[i]));
  }

  // Closed by its close box: unfinished, with what was chosen and no sections.
  Command(cmFinalExam);
  w = dynamic_cast<TFinalExamWindow*>(Current());
  ASSERT_NE(w, nullptr);
  screen.PushKey(Key(RightChoice(0)));
  const TPoint closeBox = w->MakeGlobal({3, 0});
  screen.PushClick({closeBox.X, closeBox.Y});
  Step();
  EXPECT_EQ(Current(), nullptr);
  attempts = Look()->FinalAttempts();
  ASSERT_EQ(attempts.size(), 2u);
  EXPECT_FALSE(attempts[1].Exam.Finished);
  EXPECT_TRUE(attempts[1].Exam.Ended);
  EXPECT_EQ(attempts[1].Exam.Answered, 1);
  EXPECT_TRUE(attempts[1].Sections.empty());
}

// ---- Missed questions come back ---------------------------------------------------------

class DueReviewAppTest : public RecordAppTest {
 protected:
  // Monday: a Principles & Practice exam with its first three answers
  // (questions 1 to 3) wrong, and a final exam with questions 1 and 61
  // wrong and 2 right.
  void MissFiveOnMonday() {
    TakePractice(cmPrinciplesExam, 20, 3);
    Command(cmFinalExam);
    for (int p = 0; p < 61; ++p) {
      if (p == 0 || p == 1 || p == 60) screen.PushKey(Key(p == 1 ? RightChoice(p) : WrongChoice(p)));
      if (p < 60) screen.PushKey(kbPgDn);
    }
    script.WhenWaiting([&] { screen.PushKey(kbEnter); });
    Press(kbF9);
    ASSERT_EQ(Current(), nullptr);
  }
  TPracticeWindow* OpenDueReview() {
    Command(cmDueReview);
    return dynamic_cast<TPracticeWindow*>(Current());
  }
};

TEST_F(DueReviewAppTest, TheQuestionsMissedComeBackTheNextDayFromEveryBankInAnExamOfTheirNumber) {
  Start();
  MissFiveOnMonday();
  // Missed today, due tomorrow: nothing yet.
  EXPECT_EQ(DueItem(), std::make_pair(std::string("~Q~uestions Due for Review (0)"), false));

  now += kDay;  // the program left open overnight
  EXPECT_EQ(DueItem(), std::make_pair(std::string("~Q~uestions Due for Review (5)"), true));
  TPracticeWindow* w = OpenDueReview();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->IsDueReview());
  EXPECT_EQ(w->Title, "Questions Due for Review");
  EXPECT_EQ(w->HelpCtx, hcPracticeExam);
  EXPECT_EQ(w->ExamLength(), 5);
  EXPECT_TRUE(Shows("Question:  1 of 5"));
  // Laid out as every practice exam is: the number line, an empty row, the question.
  EXPECT_EQ(w->NumberPane->GetBounds(), TRect(1, 1, 20, 2));
  EXPECT_EQ(w->QuestionPane1->GetBounds(), TRect(3, 3, 78, 7));
  EXPECT_EQ(w->AnswerPanes[0]->GetBounds(), TRect(12, 11, 78, 13));
  EXPECT_EQ(StatusLine().find("F1 Help  Esc Exit  F2 Calculator  F4 Glossary  Enter Select Answer"), 1u);
  // The other exams wait while it runs, as they do for any exam.
  EXPECT_FALSE(TView::CommandEnabled(cmPrinciplesExam));
  std::vector<std::pair<std::string, int>> asked;
  std::string endText;
  for (int i = 0; i < 5; ++i) {
    const QuestionSource source = w->SourceOf(w->Position);
    asked.emplace_back(source.Bank, source.Position);
    // Each shows as it stands in its own bank.
    EXPECT_TRUE(Shows("Question " + std::to_string(source.Position + 1) + " text"));
    if (i == 4) {
      script.WhenWaiting([&] {
        Paint();
        for (int y = 0; y < 25; ++y) endText += screen.RowText(y) + "\n";
        screen.PushKey(kbEnter);
      });
      screen.PushKey(Key(RightOf(w->Position)));
      screen.PushKey(kbEnter);
      Press(kbEnter);
    } else {
      Judge(w, i != 0);
      EXPECT_TRUE(Shows("Question:  " + std::to_string(i + 2) + " of 5"));
    }
  }
  EXPECT_EQ(Current(), nullptr);
  std::sort(asked.begin(), asked.end());
  const std::vector<std::pair<std::string, int>> missed = {{"exam", 0}, {"exam", 60}, {"law", 0}, {"law", 1}, {"law", 2}};
  EXPECT_EQ(asked, missed);
  EXPECT_NE(endText.find("Number Correct:   4"), std::string::npos) << endText;
  EXPECT_NE(endText.find("Number Wrong:     1"), std::string::npos) << endText;
  EXPECT_NE(endText.find("Score:           80 %"), std::string::npos) << endText;

  // The review exam is recorded, and each answer in its own bank: the one
  // missed again is due the day after, the others later.
  const std::optional<record::BankProgress> review = Bank(record::ExamKind::Review, "review");
  ASSERT_TRUE(review);
  EXPECT_EQ(review->Finished, 1);
  EXPECT_EQ(review->LastPercent, 80);
  EXPECT_EQ(DueItem(), std::make_pair(std::string("~Q~uestions Due for Review (0)"), false));
  now += kDay;
  EXPECT_EQ(DueItem(), std::make_pair(std::string("~Q~uestions Due for Review (1)"), true));
  // A new run finds the same.
  Restart();
  EXPECT_EQ(DueItem(), std::make_pair(std::string("~Q~uestions Due for Review (1)"), true));
}

TEST_F(DueReviewAppTest, EachAnswerIsExplainedFromItsOwnBankAndTheReviewNamesTheBank) {
  WriteExplanations("law.exp", "law", 20);
  WriteExplanations("exam.exp", "final", 100);
  Start();
  MissFiveOnMonday();
  now += kDay;
  TPracticeWindow* w = OpenDueReview();
  ASSERT_NE(w, nullptr);
  std::vector<std::string> explained;
  std::string reviewPage;
  for (int i = 0; i < 5; ++i) {
    const QuestionSource source = w->SourceOf(w->Position);
    const bool right = source.Bank == "law";
    const bool last = i == 4;
    // F1 in the verdict box, then Esc out of help, Enter out of the box.
    script.WhenWaiting([&] { screen.PushKey(kbF1); });
    script.WhenWaiting([&, source] {
      Paint();
      const std::string what = source.Bank == "law" ? "law" : "final";
      explained.push_back(Shows("Why " + what + " question " + std::to_string(source.Position + 1) + ".") ? "yes"
                                                                                                      : "no");
      screen.PushKey(kbEsc);
      screen.PushKey(kbEnter);
    });
    if (last) {
      script.WhenWaiting([&] { screen.PushKey(static_cast<std::uint16_t>('r')); });  // "That is all": Review
      script.WhenWaiting([&] {
        Paint();
        EXPECT_NE(dynamic_cast<TReviewWindow*>(Current()), nullptr);
        for (int y = 0; y < 25; ++y) reviewPage += screen.RowText(y) + "\n";
        screen.PushKey(kbEsc);
      });
    }
    screen.PushKey(Key(right ? RightOf(w->Position) : WrongOf(w->Position)));
    Press(kbEnter);
    if (last) Step();
  }
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(explained, std::vector<std::string>(5, "yes"));
  // The two final exam questions were missed again: the first of them, in
  // the order asked, with its bank's title and its own explanation.
  EXPECT_NE(reviewPage.find("Missed question 1 of 2  (question "), std::string::npos) << reviewPage;
  EXPECT_NE(reviewPage.find(" of 5, Final exam)"), std::string::npos) << reviewPage;
  EXPECT_NE(reviewPage.find("Why final question "), std::string::npos) << reviewPage;
}

TEST_F(DueReviewAppTest, AMathQuestionDueOffersItsWorkedSolutionAsInTheMathExam) {
  dir.Write("math.stm", exam_test::QuestionFile(20));
  Start();
  // Monday: the math exam's fourth question (position 3) missed.
  Command(cmMathExam);
  auto* math = dynamic_cast<TPracticeWindow*>(Current());
  ASSERT_NE(math, nullptr);
  for (int i = 0; i < 20; ++i) Judge(math, math->Position != 3);
  now += kDay;
  TPracticeWindow* w = OpenDueReview();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->ExamLength(), 1);
  EXPECT_EQ(w->SourceOf(w->Position).Bank, "math");
  EXPECT_EQ(w->SourceOf(w->Position).Position, 3);
  std::uint16_t verdict = 0, end = 0;
  script.WhenWaiting([&] {
    verdict = app->GetHelpCtx();
    screen.PushKey(kbEnter);
  });
  script.WhenWaiting([&] {
    end = app->GetHelpCtx();
    screen.PushKey(kbEnter);
  });
  screen.PushKey(Key(WrongOf(w->Position)));
  Press(kbEnter);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(verdict, MathSolutionContext(3));
  EXPECT_EQ(end, MathSolutionContext(3));  // "That is all", as in the math exam
}

TEST_F(DueReviewAppTest, MoreThanTwentyDueMakeAnExamOfTwenty) {
  Start();
  TakePractice(cmPrinciplesExam, 20, 20);
  MissFiveOnMonday();  // three of its law questions are the same ones
  now += kDay;
  EXPECT_EQ(DueItem(), std::make_pair(std::string("~Q~uestions Due for Review (22)"), true));
  TPracticeWindow* w = OpenDueReview();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ExamLength(), 20);
  EXPECT_TRUE(Shows("Question:  1 of 20"));
}

TEST_F(DueReviewAppTest, AQuestionGoneFromItsBankIsRetiredAndAMovedOneIsFoundWhereItNowStands) {
  Start();
  MissFiveOnMonday();
  // The bank is edited: question 1 is rewritten, questions 2 and 3 change
  // places with questions 11 and 12.
  exam_test::Bytes bank = {0x32, 0x00, 20, 0, 20, 0, 0x00, 0x00};
  for (int p = 0; p < 20; ++p) {
    const int from = p == 1 ? 10 : p == 2 ? 11 : p == 10 ? 1 : p == 11 ? 2 : p;
    TQuestion q = exam_test::FixtureQuestion(from);
    if (p == 0) q.QuestionText = "Question 1 text, rewritten";
    exam_test::AppendQuestion(bank, q);
  }
  dir.Write("law.stm", bank);
  now += kDay;
  EXPECT_EQ(DueItem().first, "~Q~uestions Due for Review (5)");
  TPracticeWindow* w = OpenDueReview();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ExamLength(), 4);
  EXPECT_TRUE(Shows("Question:  1 of 4"));
  std::vector<std::pair<std::string, int>> sources;
  for (int i = 0; i < 4; ++i) sources.emplace_back(w->SourceOf(i).Bank, w->SourceOf(i).Position);
  std::sort(sources.begin(), sources.end());
  const std::vector<std::pair<std::string, int>> expected = {{"exam", 0}, {"exam", 60}, {"law", 10}, {"law", 11}};
  EXPECT_EQ(sources, expected);
  Press(kbEsc);
  // The rewritten one is no longer scheduled.
  EXPECT_EQ(DueItem().first, "~Q~uestions Due for Review (4)");
}

TEST_F(DueReviewAppTest, TheItemIsGreyedWhenNoneIsDueWhileAnExamOrSectionIsOpenAndWithTheRecordOff) {
  WriteSection("law.hlp", 3);
  Start(std::nullopt);
  EXPECT_EQ(DueItem(), std::make_pair(std::string("~Q~uestions Due for Review"), false));
  Command(cmDueReview);  // nothing opens
  EXPECT_EQ(Current(), nullptr);

  app.reset();
  Start();
  EXPECT_EQ(DueItem(), std::make_pair(std::string("~Q~uestions Due for Review (0)"), false));
  MissFiveOnMonday();
  now += kDay;
  EXPECT_EQ(DueItem(), std::make_pair(std::string("~Q~uestions Due for Review (5)"), true));
  script.WhenWaiting([&] { screen.PushKey(kbEnter); });
  Command(cmValuationExam);  // its bank is missing: a message, nothing opens
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(DueItem().second, true);
  for (std::uint16_t opened : {cmPrinciplesExam, cmPrinciplesStudy}) {
    Command(opened);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(DueItem(), std::make_pair(std::string("~Q~uestions Due for Review (5)"), false));
    Press(kbEsc);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(DueItem().second, true);
  }
}

// ---- Reading resumed ---------------------------------------------------------------------

TEST_F(RecordAppTest, ASectionOpenedAgainOffersToContinueAtThePageLastRead) {
  WriteSection("law.hlp", 10);
  Start();
  Command(cmPrinciplesStudy);  // the first time: no question
  auto* w = dynamic_cast<TCourseWindow*>(Current());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Title, "Principles & Practice");
  EXPECT_TRUE(Shows("Law page 1"));
  EXPECT_TRUE(Shows(" Page 1 of 10 "));
  for (int i = 0; i < 4; ++i) Press(kbPgDn);
  EXPECT_TRUE(Shows("Law page 5"));
  EXPECT_TRUE(Shows(" Page 5 of 10 "));
  EXPECT_EQ(Look()->ReadingOf("law")->Page, 5);
  Press(kbEsc);

  const struct {
    const char* what;
    std::uint16_t key;
    int page;
  } answers[] = {
      {"Enter: Yes, the default", kbEnter, 5},
      {"N: No", static_cast<std::uint16_t>('n'), 1},
      {"Esc", kbEsc, 1},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.what);
    std::string question;
    std::uint16_t helpCtx = 0;
    script.WhenWaiting([&] {
      Paint();
      question = Shows("Continue at page 5 of 10?") ? "asked" : "";
      helpCtx = app->GetHelpCtx();  // F1 here explains the question, not the desktop
      screen.PushKey(a.key);
    });
    Command(cmPrinciplesStudy);
    EXPECT_EQ(question, "asked");
    EXPECT_EQ(helpCtx, hcResumePage);
    ASSERT_NE(dynamic_cast<TCourseWindow*>(Current()), nullptr);
    EXPECT_TRUE(Shows("Law page " + std::to_string(a.page)));
    EXPECT_TRUE(Shows(" Page " + std::to_string(a.page) + " of 10 "));
    if (a.page == 5) {
      Press(kbEsc);
    } else {
      // The first page is recorded; up to page 5 again for the next case.
      EXPECT_EQ(Look()->ReadingOf("law")->Page, 1);
      for (int i = 0; i < 4; ++i) screen.PushKey(kbPgDn);
      Press(kbEsc);
    }
  }

  // Past the last page: the end-of-section page has no number, and counts
  // as the last page read, as far as the record goes.
  script.WhenWaiting([&] { screen.PushKey(kbEnter); });
  Command(cmPrinciplesStudy);
  for (int i = 0; i < 6; ++i) Press(kbPgDn);
  EXPECT_TRUE(Shows("You have reached the end of this section"));
  EXPECT_FALSE(Shows(" Page "));
  const std::optional<record::ReadingPlace> place = Look()->ReadingOf("law");
  EXPECT_EQ(place->Page, 10);
  EXPECT_EQ(place->Furthest, 10);
  EXPECT_EQ(place->PageCount, 10);
}

TEST_F(RecordAppTest, WithTheRecordOffASectionOpensAsBeforeWithoutAPageNumber) {
  WriteSection("law.hlp", 10);
  Start(record::RecordPlaceFrom(true, std::nullopt, state_, std::nullopt));
  Command(cmPrinciplesStudy);
  for (int i = 0; i < 4; ++i) Press(kbPgDn);
  EXPECT_FALSE(Shows(" Page "));
  Press(kbEsc);
  Command(cmPrinciplesStudy);  // no question: the first page
  EXPECT_TRUE(Shows("Law page 1"));
  EXPECT_FALSE(Shows(" Page "));
  // The bottom border is the frame's own.
  EXPECT_EQ(screen.RowBytes(23).substr(1, 78), "\xC8" + std::string(76, '\xCD') + "\xBC");
  EXPECT_FALSE(fs::exists(state_));
}

// ---- Progress ------------------------------------------------------------------------------

class ProgressAppTest : public RecordAppTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProgressAppTest, ProgressShowsTheWeekInAWindowThatFitsTheScreen) {
  const int rows = GetParam();
  screen.PushResize({80, rows});
  WriteSection("law.hlp", 10);
  Start();
  TakePractice(cmPrinciplesExam, 20, 5);  // 75%
  now += kDay;
  TakePractice(cmPrinciplesExam, 20, 2);  // 90%
  Command(cmFinalExam);
  for (int p = 0; p < 55; ++p) {
    screen.PushKey(Key(RightChoice(p)));
    screen.PushKey(kbPgDn);
  }
  script.WhenWaiting([&] { screen.PushKey(kbEnter); });
  Press(kbF9);
  Command(cmPrinciplesStudy);
  for (int i = 0; i < 4; ++i) screen.PushKey(kbPgDn);
  Press(kbEsc);

  std::vector<std::string> shown;
  std::string status;
  std::uint16_t context = 0;
  TRect bounds;
  script.WhenWaiting([&] {
    Paint();
    auto* w = dynamic_cast<TProgressWindow*>(Current());
    ASSERT_NE(w, nullptr);
    bounds = w->GetBounds();
    context = app->GetHelpCtx();
    for (int y = 0; y < rows; ++y) shown.push_back(screen.RowBytes(y));
    status = StatusLine();
    screen.PushKey(kbEsc);
  });
  Command(cmProgress);
  EXPECT_EQ(Current(), nullptr);  // Esc closed it
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(context, hcProgressWindow);
  EXPECT_EQ(status.find("F1 Help  Esc Close"), 1u) << status;
  // Between the menu bar and the status line, whatever the screen's height.
  EXPECT_EQ(bounds, TRect(0, 0, 80, rows - 2));
  EXPECT_NE(shown[1].find(" Progress "), std::string::npos) << shown[1];
  std::string all;
  for (const std::string& row : shown) all += row + "\n";
  const std::string bar75 = std::string(28, '\xDB') + "\xB3" + std::string(2, '\xDB') + std::string(10, '\xB0');
  const std::string bar90 = std::string(28, '\xDB') + "\xB3" + std::string(8, '\xDB') + std::string(4, '\xB0');
  EXPECT_NE(all.find("  Principles & Practice" + std::string(12, ' ') + "2    90%    90%"), std::string::npos) << all;
  EXPECT_NE(all.find("    40 answers given, 33 right "), std::string::npos) << all;
  EXPECT_NE(all.find("2025-03-03 11:06  " + bar75 + "   75%"), std::string::npos) << all;
  EXPECT_NE(all.find("2025-03-04 11:06  " + bar90 + "   90%"), std::string::npos) << all;
  EXPECT_NE(all.find("  Valuation" + std::string(20, ' ') + "not taken yet"), std::string::npos) << all;
  EXPECT_NE(all.find("Law/Transfer/Agency 100%, Valuation 0%, Finance 0%, Special Fields 0%"), std::string::npos)
      << all;
}

INSTANTIATE_TEST_SUITE_P(Heights, ProgressAppTest, ::testing::Values(25, 24));

TEST_F(RecordAppTest, ProgressScrollsToTheCourseSectionsAndIsGreyedWithTheRecordOff) {
  WriteSection("law.hlp", 10);
  Start();
  Command(cmPrinciplesStudy);
  for (int i = 0; i < 4; ++i) screen.PushKey(kbPgDn);
  Press(kbEsc);
  std::string all;
  script.WhenWaiting([&] {
    for (int i = 0; i < 10; ++i) screen.PushKey(kbPgDn);
  });
  script.WhenWaiting([&] {
    Paint();
    for (int y = 0; y < 25; ++y) all += screen.RowBytes(y) + "\n";
    screen.PushKey(kbEsc);
  });
  Command(cmProgress);
  EXPECT_NE(all.find("  Principles & Practice" + std::string(8, ' ') + "page   5 of  10   " +
                     std::string(10, '\xDB') + std::string(10, '\xB0') + "  50%"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("Kept in " + FilePath()), std::string::npos) << all;
  EXPECT_TRUE(TView::CommandEnabled(cmProgress));

  app.reset();
  record.reset();
  Start(std::nullopt);
  EXPECT_FALSE(TView::CommandEnabled(cmProgress));
  Command(cmProgress);
  EXPECT_EQ(Current(), nullptr);
}

// ---- What the record has to say -------------------------------------------------------------

TEST_F(RecordAppTest, AStateDirectoryThatCannotBeMadeIsSaidOnceAfterTheStartUpHelpAndTheProgramGoesOn) {
  // A regular file where a directory should be stops even root.
  std::ofstream("not-a-directory") << "x";
  const std::string home = fs::current_path().string() + "/not-a-directory";
  int boxes = 0;
  std::string said;
  WatchForBox("Study record off", boxes, said);
  Start(record::RecordPlaceFrom(false, std::nullopt, home, std::nullopt));
  EXPECT_EQ(boxes, 1) << said;
  EXPECT_NE(said.find("Study record off: cannot create"), std::string::npos) << said;
  EXPECT_NE(said.find("Not a directory"), std::string::npos) << said;
  EXPECT_FALSE(record->IsOn());
  EXPECT_EQ(Current(), nullptr);
  // Never again: an exam is played to its end and nothing more is said.
  TakePractice(cmPrinciplesExam, 20, 1);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_FALSE(TView::CommandEnabled(cmProgress));
  EXPECT_EQ(DueItem(), std::make_pair(std::string("~Q~uestions Due for Review"), false));
}

TEST_F(RecordAppTest, WhatTheRecordSaysAtStartStandsCentredOverTheDrawnDesktop) {
  // The start as main makes it: the title, its key, then the application,
  // whose start-up message is closed before the record speaks. Two names
  // a letter apart make a box of each width: odd and even.
  for (std::string name : {"/tmp/tsXXXXXX", "/tmp/tssXXXXXX"}) {
    const int made = mkstemp(name.data());  // a regular file, short enough for one line
    ASSERT_GE(made, 0);
    close(made);
    SCOPED_TRACE(name);
    app.reset();
    record.reset();
    screen.PushKey('a');
    ShowTitleScreen(screen);
    std::vector<std::string> rows;
    script.WhenWaiting([&] {
      for (int y = 0; y < 25; ++y) rows.push_back(screen.RowBytes(y));
      screen.PushKey(kbEnter);
    });
    Start(record::RecordPlaceFrom(false, std::nullopt, name, std::nullopt));
    unlink(name.c_str());
    ASSERT_EQ(rows.size(), 25u);
    std::string all;
    for (const std::string& row : rows) all += row + "\n";
    EXPECT_NE(all.find("Study record off"), std::string::npos) << all;
    // The menu bar and the status line are drawn; nothing of the title is left.
    EXPECT_NE(rows[0].find("Study Basics"), std::string::npos) << all;
    EXPECT_NE(rows[24].find("F1 Help"), std::string::npos) << all;
    EXPECT_EQ(all.find("Copyright"), std::string::npos) << all;
    // The box's frame stands as far from the left edge as from the right.
    int boxTop = -1;
    for (int y = 0; y < 25 && boxTop < 0; ++y)
      if (rows[static_cast<std::size_t>(y)].find(" Information ") != std::string::npos) boxTop = y;
    ASSERT_GE(boxTop, 0) << all;
    const std::string& top = rows[static_cast<std::size_t>(boxTop)];
    const std::size_t left = top.find('\xC9'), right = top.rfind('\xBB');
    ASSERT_NE(left, std::string::npos);
    ASSERT_NE(right, std::string::npos);
    EXPECT_EQ(left, 80 - 1 - right) << top;
  }
}

TEST_F(RecordAppTest, ADamagedFileIsSetAsideAndSaidOnceAfterTheStartUpHelp) {
  fs::create_directories(state_ + "/tamso");
  std::ofstream(FilePath(), std::ios::binary) << std::string(8192, '\x5A');
  int boxes = 0;
  std::string said;
  WatchForBox("Study record damaged", boxes, said);
  Start();
  EXPECT_EQ(boxes, 1) << said;
  EXPECT_NE(said.find("damaged-20250303-110640"), std::string::npos) << said;
  EXPECT_TRUE(fs::exists(FilePath() + ".damaged-20250303-110640"));
  // The new file keeps the exam, and nothing more is said.
  TakePractice(cmPrinciplesExam, 20, 0);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(Bank(record::ExamKind::Practice, "law")->Finished, 1);
}

TEST_F(RecordAppTest, DamageFoundMidExamIsSaidOnceAfterTheAnswerThatFoundItAndTheExamGoesOn) {
  {
    // An earlier run: its tables are in the file, not in a journal.
    record::StudyRecord earlier(Place(), true, Clock());
    earlier.RecordPage("law", 3, 10);
  }
  Start();
  // The file is damaged behind the program's back: its first page (which
  // the program has read) stays, the tables' pages behind it do not.
  std::string bytes;
  {
    std::ifstream in(FilePath(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), 4096u);
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  {
    std::fstream out(FilePath(), std::ios::binary | std::ios::in | std::ios::out);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  EXPECT_FALSE(Shows("Study record"));
  TPracticeWindow* w = TakePractice(cmPrinciplesExam, 0, 0);
  ASSERT_NE(w, nullptr);
  int boxes = 0;
  std::string said;
  WatchForBox("Study record damaged", boxes, said);
  Judge(w, true);  // the answer finds the damage: the box follows the verdict
  EXPECT_EQ(boxes, 1) << said;
  EXPECT_EQ(Current(), w);
  // The exam goes on to its end, into the new file, and nothing more is said.
  for (int i = 1; i < 20; ++i) Judge(w, true);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(boxes, 1);
  const std::optional<record::BankProgress> b = Bank(record::ExamKind::Practice, "law");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Finished, 1);
  EXPECT_EQ(b->Answered, 20);
}

}  // namespace
