// SPDX-License-Identifier: BSD-2-Clause
#include "glossary/text_pane.h"

#include "glossary/glossary_commands.h"
#include "glossary/text_pane_wrap.h"

TTextPane::TTextPane(const TRect& bounds, std::string_view text)
    : TView(bounds), Text(text.substr(0, kMaxText)) {
  EventMask = 0xFFFF;
}

void TTextPane::SetAccent(bool accent) {
  Accent = accent;
  DrawView();
}

void TTextPane::Draw() {
  const auto blank = static_cast<std::uint8_t>(GetColor(18));
  const auto accent = static_cast<std::uint8_t>(GetColor(17));
  const auto width = static_cast<std::size_t>(Size.X);
  TDrawBuffer b;
  for (int row = 0; row < Size.Y; ++row) {
    b.MoveChar(0, ' ', blank, Size.X);
    const std::string line = glossary::LineAt(Text, Size.X, row + 1);
    b.MoveStr(0, std::string_view(line).substr(0, width), Accent ? accent : blank);
    WriteLine(0, row, Size.X, 1, b);
  }
}

void TTextPane::HandleEvent(TEvent& event) { TView::HandleEvent(event); }

void TTextPane::TakeText(const void* infoPtr) {
  const auto* s = static_cast<const std::string*>(infoPtr);
  Text = s ? s->substr(0, kMaxText) : std::string();
  DrawView();
}

TDefinitionPane::TDefinitionPane(const TRect& bounds, std::string_view text) : TTextPane(bounds, text) {
  EventMask |= evBroadcast;
}

void TDefinitionPane::HandleEvent(TEvent& event) {
  if (event.What == evBroadcast && event.Command == cmShowDefinition) TakeText(event.InfoPtr);
  TTextPane::HandleEvent(event);
}

TTermPane::TTermPane(const TRect& bounds, std::string_view text) : TTextPane(bounds, text) {
  EventMask |= evBroadcast;
}

void TTermPane::HandleEvent(TEvent& event) {
  if (event.What == evBroadcast && event.Command == cmShowTerm) TakeText(event.InfoPtr);
  TTextPane::HandleEvent(event);
}
