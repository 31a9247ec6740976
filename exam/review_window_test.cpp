// SPDX-License-Identifier: BSD-2-Clause
// The review window on a headless screen: a page per missed question with
// the learner's answer, the right one and the explanation from the bank's
// explanation file (the math exam's worked solution from the help file, or
// a line that none is available), paging with PgDn and PgUp, scrolling a
// long page, and the page of a review with nothing missed.
#include "exam/review_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/commands.h"
#include "course/topic_file_test_support.h"
#include "exam/exam_window_fixture.h"
#include "exam/review_page.h"
#include "platform/screen/keys.h"

namespace {

using exam_test::Find;
using exam_test::Shows;

// The missed question at `position` of the fixture bank, answered `choice`.
MissedQuestion Missed(int position, int number, int choice) {
  return MissedFrom(exam_test::FixtureQuestion(position), position, number, choice);
}

class ReviewWindowTest : public exam_test::ExamWindowTest {
 protected:
  // Opens the window on the desktop as the current window, so that the
  // test's keys reach it.
  TReviewWindow* Open(ExamReview review, const std::string& helpFile = "") {
    auto* w = new TReviewWindow(std::move(review), helpFile);
    TProgram::DeskTop->Insert(w);
    w->Select();
    Step();
    return w;
  }
  void Press(std::uint16_t key) {
    screen.PushKey(key);
    Step();
  }
  void Wheel(int delta) {
    textscreen::InputEvent e;
    e.Type = textscreen::InputType::MouseWheel;
    e.Where = {40, 12};
    e.WheelDelta = delta;
    screen.PushEvent(e);
    Step();
  }
  // The text area's rows on the screen (the window stands one row down),
  // trailing blanks dropped.
  std::vector<std::string> TextRows(const TReviewWindow* w) {
    std::vector<std::string> rows;
    const TPoint at = w->Viewer->MakeGlobal({0, 0});
    for (int y = 0; y < w->Viewer->Size.Y; ++y) {
      std::string row = screen.RowBytes(at.Y + y).substr(static_cast<std::size_t>(at.X),
                                                         static_cast<std::size_t>(w->Viewer->Size.X));
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(ReviewWindowTest, EachMissedQuestionHasAPageWithBothAnswersAndItsExplanation) {
  // Questions 1 and 3 of the bank are explained; question 2 is not.
  topic_test::WriteTopicFile("law.exp", {{0, {{1, "Why A is right for question 1.\r"}, {0, "\r"},
                                              {1, "Course: Principles & Practice, \"Estates\".\r"}}},
                                         {2, {{1, "Why C is right for question 3.\r"}}}});
  ExamReview review{"law", 20, {Missed(0, 4, 2), Missed(1, 9, 8), Missed(2, 17, 1)}};
  auto* w = Open(review);
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(Find(screen, " Review ").Y, 1);
  EXPECT_EQ(w->PageCount(), 3);
  const std::vector<std::string> first = TextRows(w);
  const std::vector<std::string> expected = {
      "Missed question 1 of 3  (question 4 of 20)",
      "",
      "Question 1 text",
      "More of 1",
      "",
      "Your answer:  B  Answer B of 1",
      "Right answer: A  Answer A of 1",
      "",
      "Why A is right for question 1.",
      "",
      "Course: Principles & Practice, \"Estates\".",
      "",
  };
  ASSERT_GE(first.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + static_cast<long>(expected.size())), expected);

  // A click on the question's text chose nothing: "none".
  Press(kbPgDn);
  EXPECT_EQ(w->Page(), 1);
  std::vector<std::string> rows = TextRows(w);
  EXPECT_EQ(rows[0], "Missed question 2 of 3  (question 9 of 20)");
  EXPECT_EQ(rows[5], "Your answer:  none");
  EXPECT_EQ(rows[6], "Right answer: B  Answer B of 2");
  EXPECT_EQ(rows[8], NoExplanationText);

  Press(kbPgDn);
  EXPECT_EQ(TextRows(w)[8], "Why C is right for question 3.");
  Press(kbPgDn);  // the last page stays
  EXPECT_EQ(w->Page(), 2);

  // PgUp, and the status line's commands, page back and forth.
  Press(kbPgUp);
  EXPECT_EQ(w->Page(), 1);
  Command(cmPrevItem);
  EXPECT_EQ(w->Page(), 0);
  Press(kbPgUp);  // the first page stays
  EXPECT_EQ(w->Page(), 0);
  Command(cmNextItem);
  EXPECT_EQ(w->Page(), 1);
  Destroy(w);
}

TEST_F(ReviewWindowTest, TheFinalExamsPagesNameTheSection) {
  ExamReview review{"exam", 100, {Missed(0, 1, 6), Missed(60, 61, 3)}};
  review.Missed[0].Section = "Law/Transfer/Agency";
  review.Missed[1].Section = "Valuation";
  auto* w = Open(review);
  EXPECT_EQ(TextRows(w)[0], "Missed question 1 of 2  (question 1 of 100, Law/Transfer/Agency)");
  EXPECT_EQ(TextRows(w)[5], "Your answer:  none");
  Press(kbPgDn);
  EXPECT_EQ(TextRows(w)[0], "Missed question 2 of 2  (question 61 of 100, Valuation)");
  EXPECT_EQ(TextRows(w)[5], "Your answer:  C  Answer C of 61");
  Destroy(w);
}

TEST_F(ReviewWindowTest, TheMathExamShowsTheWorkedSolutionFromTheHelpFile) {
  // The solution of position 5 is help topic 37 + 5.
  topic_test::WriteTopicFile("help.hlp", {{42, {{0, "|100 + 6 = 106\r"}}}, {41, {{0, "not this one\r"}}}});
  auto* w = Open({"math", 20, {Missed(5, 1, 1)}}, "help.hlp");
  EXPECT_EQ(TextRows(w)[8], "|100 + 6 = 106");
  Destroy(w);
  // Without the help file: no explanation, and nothing breaks.
  w = Open({"math", 20, {Missed(5, 1, 1)}}, "");
  EXPECT_EQ(TextRows(w)[8], NoExplanationText);
  Destroy(w);
}

TEST_F(ReviewWindowTest, NothingMissedIsOnePageThatSaysSo) {
  auto* w = Open({"law", 20, {}});
  EXPECT_EQ(w->PageCount(), 1);
  const std::vector<std::string> rows = TextRows(w);
  EXPECT_EQ(rows[0], NothingMissedHeader);
  EXPECT_EQ(rows[2], NothingMissedText);
  Press(kbPgDn);
  Press(kbPgUp);
  Wheel(1);
  EXPECT_EQ(w->Page(), 0);
  Destroy(w);
}

TEST_F(ReviewWindowTest, ALongPageScrollsByUpDownAndTheWheelWhichThenTurnsThePage) {
  std::string longExplanation;
  for (int n = 1; n <= 30; ++n) longExplanation += "Explanation line " + std::to_string(n) + "\r";
  topic_test::WriteTopicFile("law.exp", {{0, {{0, longExplanation}}}});
  auto* w = Open({"law", 20, {Missed(0, 1, 2), Missed(1, 2, 1)}});
  // 8 lines above the explanation, 30 of it: 38 lines in 21 rows.
  ASSERT_EQ(w->Viewer->Size.Y, 21);
  EXPECT_EQ(w->Viewer->Topic->LineCount(), 38);
  Press(kbUp);  // at the top already
  EXPECT_EQ(w->Viewer->Delta.Y, 0);
  Press(kbDown);
  Press(kbDown);
  EXPECT_EQ(w->Viewer->Delta.Y, 2);
  EXPECT_EQ(TextRows(w)[0], "Question 1 text");
  Press(kbUp);
  EXPECT_EQ(w->Viewer->Delta.Y, 1);
  for (int i = 0; i < 30; ++i) Press(kbDown);
  EXPECT_EQ(w->Viewer->Delta.Y, 38 - 21);  // stops at the last line
  EXPECT_EQ(TextRows(w).back(), "Explanation line 30");
  EXPECT_EQ(w->Page(), 0);

  // The wheel scrolls as the framework's scrollers do (3 lines), as far as
  // the page goes, then turns it.
  Wheel(-1);
  EXPECT_EQ(w->Viewer->Delta.Y, 38 - 21 - 3);
  EXPECT_EQ(w->Page(), 0);
  Wheel(1);
  EXPECT_EQ(w->Viewer->Delta.Y, 38 - 21);
  Wheel(1);
  EXPECT_EQ(w->Page(), 1);
  EXPECT_EQ(w->Viewer->Delta.Y, 0);  // a new page from its top
  Wheel(-1);
  EXPECT_EQ(w->Page(), 0);
  EXPECT_EQ(w->Viewer->Delta.Y, 0);
  Destroy(w);
}

TEST_F(ReviewWindowTest, At80x24TheWindowIsARowShorterAndItsPageScrollsToItsLastLine) {
  std::string explanation;
  for (int n = 1; n <= 13; ++n) explanation += "Explanation line " + std::to_string(n) + "\r";
  topic_test::WriteTopicFile("law.exp", {{0, {{0, explanation}}}});
  auto* w = Open({"law", 20, {Missed(0, 1, 2)}});
  EXPECT_EQ(w->Viewer->Topic->LineCount(), 21);  // fits 80x25 exactly
  Press(kbDown);
  EXPECT_EQ(w->Viewer->Delta.Y, 0);
  screen.PushResize({80, 24});
  Step();
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 22));
  EXPECT_EQ(w->Viewer->Size.Y, 20);
  Press(kbDown);
  EXPECT_EQ(w->Viewer->Delta.Y, 1);
  EXPECT_EQ(TextRows(w).back(), "Explanation line 13");
  screen.PushResize({80, 25});
  Step();
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(TextRows(w).back(), "Explanation line 13");
  Destroy(w);
}

TEST(ReviewPageTest, LongAnswersGoOnUnderTheirOwnText) {
  MissedQuestion m = MissedFrom(exam_test::FixtureQuestion(0), 0, 1, 2);
  m.Answers[1] = "a lease for a stated term that ends without notice when the term is over, whatever the parties do";
  m.Answers[0] = "short";
  ExamReview review{"law", 20, {m}};
  auto page = ReviewPage(review, 0, nullptr, 40);
  page->SetWrapWidth(40);
  std::vector<std::string> lines;
  for (int n = 1; n <= page->LineCount(); ++n) lines.push_back(page->LineAt(static_cast<std::int16_t>(n)));
  const std::vector<std::string> answers(lines.begin() + 5, lines.begin() + 10);
  EXPECT_EQ(answers, (std::vector<std::string>{
                         "Your answer:  B  a lease for a stated",
                         "                 term that ends without",
                         "                 notice when the term is",
                         "                 over, whatever the",
                         "                 parties do",
                     }));
  EXPECT_EQ(lines[10], "Right answer: A  short");
  for (const std::string& line : answers) EXPECT_LE(line.size(), 40u) << line;
}

}  // namespace
