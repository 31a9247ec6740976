// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TQuestionText: a pane of an exam window that shows one text (a question
// part, an answer choice or the number line), wrapped to its width, in the
// normal or the highlight colour. It never takes the focus; a click on it
// broadcasts cmAnswerChosen with its Number, which is how a click on an
// answer chooses that answer.

#include <cstdint>
#include <string>

#include "platform/tv/view.h"

class TQuestionText : public TView {
 public:
  TQuestionText(const TRect& bounds, std::string text, std::int16_t number);

  std::string Text;
  std::int16_t Number;
  bool Highlighted = false;

  // The caller redraws.
  void SetHighlight(bool flag) { Highlighted = flag; }
  void SetText(std::string text) { Text = std::move(text); }

  // Rows of the pane's width: the wrapped lines in the highlight colour
  // (the owner's entry 6) when Highlighted, else in the normal colour
  // (entry 2), which also fills the rest of each row.
  void Draw() override;
  void HandleEvent(TEvent& event) override;
};
