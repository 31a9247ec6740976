// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The texts of the practice exam's judgement and score dialogs.

#include <string>

class TQuestion;

// The letter that the "Incorrect" box names: the first character of the
// correct answer ("1" to "4") moved up to "A" to "D".
char AnswerLetter(const TQuestion& question);

// "   That Is Incorrect    The correct answer is C.": the box's static
// text wraps it into two lines.
std::string IncorrectText(char letter);

// The "That is all" box's four lines, separated by carriage returns: the
// right and wrong counts and the score in per cent, each right-aligned in
// 3 characters, and a remark (an empty line from 14 to 17 right).
std::string PracticeScoreText(int numCorrect);
// The same for an exam of `total` questions (the review of due questions
// may have fewer than 20): the remark at the same shares, 90% and 65%.
std::string PracticeScoreText(int numCorrect, int total);

// A number right-aligned in 3 characters (wider numbers keep all digits).
std::string RightAligned3(int n);
