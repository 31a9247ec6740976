// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The review of the latest exam that ended in this run: the questions the
// learner missed, each with copies of its texts, so that the review stays
// whole after the exam window and its question file are gone. A practice
// exam leaves its wrong answers in the order asked; the final exam its
// wrong and unanswered questions in file order, that is by section. An
// exam closed early leaves the review as it was.

#include <array>
#include <optional>
#include <string>
#include <vector>

class TQuestion;

struct MissedQuestion {
  std::string QuestionText, QuestionMore;
  std::array<std::string, 4> Answers;  // A to D
  int RightChoice = 0;                 // 1 to 4 (0: the record names none)
  int Choice = 0;                      // the learner's, 1 to 4; 0 for none
  int Position = 0;                    // in the question file, from 0
  int Number = 0;                      // as the exam showed it ("Question: 12")
  std::string Section;                 // the final exam's section, the review's bank title; or empty
  std::string Bank;                    // the question's bank when not the review's BaseName
};

struct ExamReview {
  std::string BaseName;  // of the question file ("law", "exam", ...; "review" for the due questions)
  int Asked = 0;         // questions in the exam
  std::vector<MissedQuestion> Missed;
};

// The question's texts with the learner's choice: any value but 1 to 4
// (no choice, a click on the question) counts as none.
MissedQuestion MissedFrom(const TQuestion& question, int position, int number, int choice);

// The review of the latest exam that ended, or null before any.
const ExamReview* LastExamReview();
// Keeps `review` as the latest and enables the menu's review command.
void SetLastExamReview(ExamReview review);
// Back to the state of a new run (the tests' fixtures share the slot).
void ForgetLastExamReview();
