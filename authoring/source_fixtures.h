// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Content sources for the compiler's tests, built in memory: whole banks
// of valid questions, and the text of one question or one glossary entry.

#include <sstream>
#include <string>

#include "authoring/diagnostics.h"
#include "authoring/source_text.h"

namespace authoring_test {

// Splits UTF-8 text into numbered code-page-437 lines as ReadSource does.
inline authoring::SourceFile Source(const std::string& path, const std::string& utf8,
                                    authoring::Diagnostics& diagnostics) {
  authoring::SourceFile file;
  file.Path = path;
  std::istringstream in(utf8);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    file.Lines.push_back({n, authoring::Utf8ToCp437(line, path, n, diagnostics)});
  }
  return file;
}

// A practice question whose text names `n`. Its choices are of one length
// and its key is C, D, A, B, C, ... as n counts from 1, so that a run of
// them keeps the answer-cue rules.
inline std::string PracticeQuestion(int n) {
  const std::string k = std::to_string(n);
  const char key = "BCDA"[n % 4];
  return ".question\nQ: Question " + k + "?\nA: one " + k + "\nB: two " + k + "\nC: six " + k + "\nD: ten " + k +
         "\nAnswer: " + key + "\n\n";
}

inline std::string PracticeQuestions(int count, int first = 1) {
  std::string s;
  for (int i = 0; i < count; ++i) s += PracticeQuestion(first + i);
  return s;
}

// A math question: n + 1 is the right answer, choice B, C, D, A, B, ... as
// n counts from 1.
inline std::string MathQuestion(int n) {
  const std::string k = std::to_string(n);
  std::string choices[4] = {"$" + std::to_string(n + 1000), "$" + std::to_string(n + 2000),
                            "$" + std::to_string(n + 3000), "$" + std::to_string(n + 4000)};
  const int key = n % 4;
  choices[key] = "$" + std::to_string(n + 1);
  return ".question\nQ: What is " + k + " + 1?\nA: " + choices[0] + "\nB: " + choices[1] + "\nC: " + choices[2] +
         "\nD: " + choices[3] + "\nAnswer: " + static_cast<char>('A' + key) + "\nCheck: " + k + " + 1\nSolution:\nAdd one to " +
         k + ".\n\n";
}

inline std::string MathQuestions(int count) {
  std::string s;
  for (int i = 1; i <= count; ++i) s += MathQuestion(i);
  return s;
}

// The final exam: the four sections of the table, in order.
inline std::string FinalExam() {
  return ".section Law/Transfer/Agency\n" + PracticeQuestions(55, 1) + ".section Valuation\n" +
         PracticeQuestions(15, 56) + ".section Finance\n" + PracticeQuestions(15, 71) + ".section Special Fields\n" +
         PracticeQuestions(15, 86);
}

// `count` words of `length` letters, one space between them.
inline std::string Words(int count, int length, char letter = 'w') {
  std::string s;
  for (int i = 0; i < count; ++i) s += (i ? " " : "") + std::string(static_cast<std::size_t>(length), letter);
  return s;
}

}  // namespace authoring_test
