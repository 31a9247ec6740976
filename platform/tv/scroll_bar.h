// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TScrollBar: a value between Min and Max shown as an indicator between two
// arrows; vertical when one column wide, else horizontal. The arrows step
// by ArStep and the page areas by PgStep, repeating while the mouse button
// is held; the indicator can be dragged. Every change of Value is broadcast
// to the owner as cmScrollBarChanged, every press as cmScrollBarClicked
// (InfoPtr: the scroll bar). With ofPostProcess (sbHandleKeyboard) the bar
// also follows the keys of its owner.

#include <cstdint>

#include "platform/tv/view.h"

// The parts of a scroll bar, as ScrollStep takes them.
constexpr int sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3, sbUpArrow = 4,
              sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8;

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  int Value = 0;
  int Min = 0;
  int Max = 0;
  int PgStep = 1;
  int ArStep = 1;

  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // Tells the owner that Value changed.
  virtual void ScrollDraw();
  // How far a press on `part` moves Value.
  virtual int ScrollStep(int part);
  void SetParams(int value, int min, int max, int pgStep, int arStep);
  void SetRange(int min, int max);
  void SetStep(int pgStep, int arStep);
  void SetValue(int value);

  bool Vertical() const { return Size.X == 1; }
  // The indicator's cell along the bar, from 1 to the length minus 2.
  int IndicatorPos() const;

 private:
  int Length() const;
  int PartAt(TPoint local, int indicator) const;
  void Clicked();
  void TrackIndicator(TEvent& event);
  void TrackPart(TEvent& event, int part);
  bool HandleKey(std::uint16_t keyCode);

  int dragPos_ = -1;  // where the indicator is drawn while dragged
};
