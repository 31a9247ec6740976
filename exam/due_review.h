// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The practice exam of questions due for review: the questions the study
// record has scheduled for today or earlier, taken from every bank (the
// final exam's too), at most a practice exam's twenty. Each is looked up
// in its bank at the position where it stood when last answered and
// checked by its hash, else searched for in the whole bank; a question
// that its bank no longer holds is retired from the schedule. A bank that
// does not load keeps its questions' schedules for another day.

#include <memory>
#include <string>
#include <vector>

#include "exam/exam_limits.h"
#include "platform/tv/collection.h"

namespace record {
class StudyRecord;
}

// Where a question of the exam comes from.
struct QuestionSource {
  std::string Bank;  // the question file's base name: "law", "exam" ...
  int Position = 0;  // in that file, from 0
};

struct DueReviewQuestions {
  std::unique_ptr<TCollection> Questions;  // copies of the questions, the longest overdue first
  std::vector<QuestionSource> Sources;     // of each, in the same order
  int Count() const { return static_cast<int>(Sources.size()); }
};

DueReviewQuestions GatherDueQuestions(record::StudyRecord& record, int limit = QuestionsPerPracticeExam);

// The title the learner knows a bank by ("Finance", "Final exam").
std::string BankTitle(const std::string& bank);
