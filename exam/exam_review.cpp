// SPDX-License-Identifier: BSD-2-Clause
#include "exam/exam_review.h"

#include "common/commands.h"
#include "exam/question.h"
#include "platform/tv/view.h"

namespace {

std::optional<ExamReview>& Slot() {
  static std::optional<ExamReview> slot;
  return slot;
}

}  // namespace

MissedQuestion MissedFrom(const TQuestion& question, int position, int number, int choice) {
  MissedQuestion m;
  m.QuestionText = question.QuestionText;
  m.QuestionMore = question.QuestionMore;
  m.Answers = {question.AnswerA, question.AnswerB, question.AnswerC, question.AnswerD};
  m.RightChoice = question.CorrectChoice();
  m.Choice = choice >= 1 && choice <= 4 ? choice : 0;
  m.Position = position;
  m.Number = number;
  return m;
}

const ExamReview* LastExamReview() { return Slot() ? &*Slot() : nullptr; }

void SetLastExamReview(ExamReview review) {
  Slot() = std::move(review);
  TView::EnableCommand(cmReviewLastExam);
}

void ForgetLastExamReview() { Slot().reset(); }
