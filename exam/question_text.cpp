// SPDX-License-Identifier: BSD-2-Clause
#include "exam/question_text.h"

#include "exam/exam_commands.h"
#include "exam/question_text_wrap.h"

TQuestionText::TQuestionText(const TRect& bounds, std::string text, std::int16_t number)
    : TView(bounds), Text(std::move(text)), Number(number) {
  EventMask = 0xFFFF;
}

void TQuestionText::Draw() {
  const auto normal = static_cast<std::uint8_t>(GetColor(2));
  const auto highlight = static_cast<std::uint8_t>(GetColor(6));
  TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', normal, Size.X);
    const std::string line = exam::NthLine(Text, Size.X, y + 1);
    b.MoveStr(0, std::string_view(line).substr(0, static_cast<std::size_t>(Size.X)), Highlighted ? highlight : normal);
    WriteLine(0, y, Size.X, 1, b);
  }
}

void TQuestionText::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    Message(TopView(), evBroadcast, cmAnswerChosen, &Number);
    ClearEvent(event);
  }
}
