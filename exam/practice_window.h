// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TPracticeWindow: a 20-question practice exam. Questions are drawn at
// random from the exam's question file, never one twice; each choice is
// judged at once with a tone and a "Correct" or "Incorrect" box, and after
// the twentieth the score shows and the window closes itself. In the math
// exam the boxes offer the question's worked solution on F1 (help context
// 37 + its position); in a bank with an explanation file, its explanation.
// The boxes stand above the answers, so the right one stays readable. The
// wrong answers become the review of the exam when it ends, which the
// "That is all" box offers.
//
// The same window plays the exam of questions due for review: its
// questions come from several banks (due_review.h), each judged,
// explained and recorded as in its own bank's exam, and it has as many
// questions as were due, at most 20 ("Question:  3 of 12").
//
// With a study record, each answer is recorded as it is judged and the
// exam ends in the record with its score, or unfinished when the window
// closes before.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "exam/due_review.h"
#include "exam/exam_limits.h"
#include "exam/exam_review.h"
#include "exam/exam_window.h"

// 1 while the question at that position may still be drawn in the running
// practice exam, 0 once it has been.
extern std::array<std::uint8_t, MaxQuestionsPerFile> NotDrawn;

class TPracticeWindow : public TExamWindow {
 public:
  // The bounds are not used: the window always fills the desktop. The
  // question file is baseName + ".stm"; see LoadFailure when it is unfit.
  TPracticeWindow(const TRect& bounds, const std::string& title, const std::string& baseName,
                  record::StudyRecord* record = nullptr);
  // The exam of the questions `due` for review (none: see LoadFailure).
  TPracticeWindow(const std::string& title, DueReviewQuestions due, record::StudyRecord* record = nullptr);

  void HandleEvent(TEvent& event) override;
  // A judgement box that is up stays above the answers.
  void ChangeBounds(const TRect& bounds) override;

  TQuestionText* QuestionPane1 = nullptr;
  TQuestionText* QuestionPane2 = nullptr;
  TQuestionText* NumberPane = nullptr;
  std::array<TQuestionText*, 4> AnswerPanes{};
  std::int16_t Choice = kNoChoice;
  std::int16_t Position = 0;    // of the question on screen, in Questions
  std::int16_t QuestionNo = 1;  // 1 to ExamLength()
  std::int16_t NumCorrect = 0;

  // The questions this exam asks: 20, or in the review those due.
  int ExamLength() const;
  // Whether this is the exam of questions due for review.
  bool IsDueReview() const { return !sources_.empty(); }
  // The bank and position of the question at `position` of Questions.
  QuestionSource SourceOf(int position) const;

 private:
  Layout Panes() const { return {NumberPane, QuestionPane1, QuestionPane2, AnswerPanes}; }
  // The layout and the first question, once Questions are there.
  void Start(bool loaded);
  std::int16_t PickQuestion();
  // Shows the question at Position and its number.
  void ShowCurrentQuestion();
  std::string NumberText() const;
  // Judges Choice and goes on to the next question or the end; true when
  // the window has closed itself (and is gone).
  bool JudgeAnswer();
  void EndExam();
  // The help context of a judgement box: the math solution of the
  // question in the math exam, else `otherwise`.
  std::uint16_t BoxContext(std::uint16_t otherwise) const;
  // The context of the "Correct" or "Incorrect" box: the explanation's
  // when the bank has an explanation file, else as BoxContext.
  std::uint16_t VerdictContext(bool right) const;
  // Where a judgement box of `size` stands on the desktop: centred across
  // this window (not the desktop, which may be wider), above its answers.
  TPoint VerdictBoxOrigin(TPoint size) const;

  std::vector<QuestionSource> sources_;  // the review's questions; empty for one bank
  std::set<std::string> explained_;      // banks whose explanation file was there at the start
  std::vector<MissedQuestion> missed_;  // wrong answers, in the order asked
  TDialog* verdictBox_ = nullptr;       // while a judgement box is up
};
