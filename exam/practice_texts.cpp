// SPDX-License-Identifier: BSD-2-Clause
#include "exam/practice_texts.h"

#include "exam/exam_limits.h"
#include "exam/question.h"

char AnswerLetter(const TQuestion& question) {
  const char first = question.CorrectAnswer.empty() ? '\0' : question.CorrectAnswer[0];
  return static_cast<char>(first + 16);
}

std::string IncorrectText(char letter) {
  return std::string("   That Is Incorrect    The correct answer is ") + letter + ".";
}

std::string RightAligned3(int n) {
  std::string digits = std::to_string(n);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
  return digits;
}

std::string PracticeScoreText(int numCorrect) { return PracticeScoreText(numCorrect, QuestionsPerPracticeExam); }

std::string PracticeScoreText(int numCorrect, int total) {
  if (total < 1) total = 1;
  std::string remark;
  // 18 and 13 of 20, as shares, so that a shorter exam keeps them.
  if (numCorrect * 10 >= total * 9)
    remark = "Execellent";
  else if (numCorrect * 20 <= total * 13)
    remark = "More Study Needed";
  return "Number Correct: " + RightAligned3(numCorrect) + "\r" +
         "Number Wrong:   " + RightAligned3(total - numCorrect) + "\r" +
         "Score:          " + RightAligned3(100 * numCorrect / total) + " %" + "\r" + remark;
}
