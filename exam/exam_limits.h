// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Fixed numbers of the exams that the question files must satisfy; the
// exam windows and the content compiler both hold files to them.

// The exam windows keep one byte of state for each position 0 to 99.
inline constexpr int MaxQuestionsPerFile = 100;

// A practice exam draws this many different questions from its file.
inline constexpr int QuestionsPerPracticeExam = 20;

// In the math exam the judgement dialogs offer the worked solution of the
// question at position P as help context FirstMathSolutionContext + P;
// the contexts end at 86, so the math file holds at most 50 questions.
inline constexpr int FirstMathSolutionContext = 37;
inline constexpr int MaxMathQuestions = 50;

constexpr int MathSolutionContext(int position) { return FirstMathSolutionContext + position; }
