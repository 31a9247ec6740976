// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The status line: for the current help context, the keys that work there
// (each a command) or a hint. Keys reach it before the focused view in every
// event loop; a press of any mouse button on an item issues its command.

#include <cstdint>
#include <string>

#include "platform/tv/view.h"

struct TStatusItem {
  TStatusItem* Next = nullptr;
  std::string Text;  // "~F1~ Help"; empty: not drawn, but the key works
  std::uint16_t KeyCode = 0;
  std::uint16_t Command = 0;
};

struct TStatusDef {
  TStatusDef* Next = nullptr;
  std::uint16_t Min = 0, Max = 0;  // help contexts served, inclusive
  TStatusItem* Items = nullptr;
};

TStatusItem* NewStatusKey(const std::string& text, std::uint16_t keyCode, std::uint16_t command, TStatusItem* next);
TStatusDef* NewStatusDef(std::uint16_t min, std::uint16_t max, TStatusItem* items, TStatusDef* next);

class TStatusLine : public TView {
 public:
  // Takes ownership of the definitions.
  TStatusLine(const TRect& bounds, TStatusDef* defs);
  ~TStatusLine() override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  // Text shown after the items for a help context; none by default.
  virtual std::string Hint(std::uint16_t helpCtx);
  // Follows the help context of the top view; called when idle.
  void Update();

  TStatusItem* Items = nullptr;  // of the definition in use
  TStatusDef* Defs = nullptr;

 private:
  void FindItems();
  TStatusItem* ItemAt(TPoint mouse) const;

  TStatusItem* selected_ = nullptr;
};
