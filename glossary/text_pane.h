// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TTextPane: a view that shows one text word-wrapped to its width, as many
// lines as it is high and no more (it does not scroll). Its colours are
// entries 17 (the text, when Accent is on) and 18 (the blank cells, and the
// text when Accent is off) of the owner's palette; it has none of its own.
//
// TDefinitionPane and TTermPane follow the glossary window's term list:
// each copies the string of its broadcast (cmShowDefinition, cmShowTerm)
// and redraws. The broadcast goes on to the other views.

#include <string>
#include <string_view>

#include "platform/tv/view.h"

class TTextPane : public TView {
 public:
  static constexpr std::size_t kMaxText = 255;

  // Keeps a copy of the first 255 characters of `text`.
  TTextPane(const TRect& bounds, std::string_view text);

  std::string Text;
  bool Accent = false;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetAccent(bool accent);

 protected:
  // Copies the string a broadcast points to (null: the empty text) and redraws.
  void TakeText(const void* infoPtr);
};

class TDefinitionPane : public TTextPane {
 public:
  TDefinitionPane(const TRect& bounds, std::string_view text);
  void HandleEvent(TEvent& event) override;
};

class TTermPane : public TTextPane {
 public:
  TTermPane(const TRect& bounds, std::string_view text);
  void HandleEvent(TEvent& event) override;
};
