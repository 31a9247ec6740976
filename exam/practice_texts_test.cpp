// SPDX-License-Identifier: BSD-2-Clause
// The texts of the practice exam's boxes, character for character.
#include "exam/practice_texts.h"

#include <gtest/gtest.h>

#include "exam/question.h"

namespace {

TEST(PracticeTextsTest, TheIncorrectBoxNamesTheLetterOfTheRightDigit) {
  const struct {
    const char* correct;
    char letter;
  } cases[] = {{"1", 'A'}, {"2", 'B'}, {"3", 'C'}, {"4", 'D'}};
  for (const auto& c : cases) {
    TQuestion q;
    q.CorrectAnswer = c.correct;
    EXPECT_EQ(AnswerLetter(q), c.letter) << c.correct;
  }
  EXPECT_EQ(IncorrectText('C'), "   That Is Incorrect    The correct answer is C.");
}

TEST(PracticeTextsTest, ScoreTextByRightAnswers) {
  const struct {
    int right;
    const char* text;
  } cases[] = {
      {20, "Number Correct:  20\rNumber Wrong:     0\rScore:          100 %\rExecellent"},
      {18, "Number Correct:  18\rNumber Wrong:     2\rScore:           90 %\rExecellent"},
      {17, "Number Correct:  17\rNumber Wrong:     3\rScore:           85 %\r"},
      {14, "Number Correct:  14\rNumber Wrong:     6\rScore:           70 %\r"},
      {13, "Number Correct:  13\rNumber Wrong:     7\rScore:           65 %\rMore Study Needed"},
      {1, "Number Correct:   1\rNumber Wrong:    19\rScore:            5 %\rMore Study Needed"},
      {0, "Number Correct:   0\rNumber Wrong:    20\rScore:            0 %\rMore Study Needed"},
  };
  for (const auto& c : cases) EXPECT_EQ(PracticeScoreText(c.right), c.text) << c.right;
}

TEST(PracticeTextsTest, RightAlignedInThreeKeepsWiderNumbers) {
  EXPECT_EQ(RightAligned3(0), "  0");
  EXPECT_EQ(RightAligned3(42), " 42");
  EXPECT_EQ(RightAligned3(100), "100");
  EXPECT_EQ(RightAligned3(1234), "1234");
}

}  // namespace
