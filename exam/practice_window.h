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

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
  TPracticeWindow(const TRect& bounds, const std::string& title, const std::string& baseName);

  void HandleEvent(TEvent& event) override;
  // A judgement box that is up stays above the answers.
  void ChangeBounds(const TRect& bounds) override;

  TQuestionText* QuestionPane1 = nullptr;
  TQuestionText* QuestionPane2 = nullptr;
  TQuestionText* NumberPane = nullptr;
  std::array<TQuestionText*, 4> AnswerPanes{};
  std::int16_t Choice = kNoChoice;
  std::int16_t Position = 0;    // of the question on screen, in Questions
  std::int16_t QuestionNo = 1;  // 1 to 20
  std::int16_t NumCorrect = 0;

 private:
  Layout Panes() const { return {NumberPane, QuestionPane1, QuestionPane2, AnswerPanes}; }
  std::int16_t PickQuestion();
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
  // The desktop row for the top of a judgement box `height` rows high.
  int VerdictBoxTop(int height) const;

  bool explained_ = false;  // the bank's explanation file was there at the start
  std::vector<MissedQuestion> missed_;  // wrong answers, in the order asked
  TDialog* verdictBox_ = nullptr;       // while a judgement box is up
};
