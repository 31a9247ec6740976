// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TFinalExamWindow: the final exam. Every question of the exam file in
// file order; PgDn and PgUp move through them, wrapping at both ends; a
// choice is recorded the moment it is made and shows again when the user
// comes back; F9 scores the exam by section in a report box, after which
// the window closes itself. Esc and Enter do nothing here; only the close
// box ends the exam without a report.
//
// With a study record, every choice is recorded as it is made (a later
// one at the same question replaces it), and the exam ends in the record
// with its section scores, or unfinished when the close box ends it.

#include <array>
#include <cstdint>
#include <string>

#include "exam/exam_limits.h"
#include "exam/exam_review.h"
#include "exam/exam_window.h"

// The choice recorded for each question of the running final exam: 1 to 4
// for A to D, anything else no answer (6 when cleared).
extern std::array<std::uint8_t, MaxQuestionsPerFile> FinalAnswers;

class TFinalExamWindow : public TExamWindow {
 public:
  // The bounds are not used: the window always fills the desktop. The
  // question file is baseName + ".stm"; see LoadFailure when it is unfit.
  TFinalExamWindow(const TRect& bounds, const std::string& title, const std::string& baseName,
                   record::StudyRecord* record = nullptr);

  void HandleEvent(TEvent& event) override;

  TQuestionText* QuestionPane1 = nullptr;
  TQuestionText* QuestionPane2 = nullptr;
  TQuestionText* NumberPane = nullptr;
  std::array<TQuestionText*, 4> AnswerPanes{};
  std::int16_t Choice = 0;
  std::int16_t Position = 0;  // of the question on screen, in Questions
  std::int16_t QuestionNo = 1;
  std::int16_t NumCorrect = 0;

 private:
  Layout Panes() const { return {NumberPane, QuestionPane1, QuestionPane2, AnswerPanes}; }
  void MoveQuestion(bool forward);
  // The report box, then the window closes itself (and is gone). The
  // report offers the review of the wrong and unanswered questions.
  void ShowScores();
  ExamReview MissedInFinalExam() const;
};
