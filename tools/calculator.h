// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The desk calculator: a window of 20 buttons and a one-line display that
// holds the whole calculator state. The buttons broadcast their key to the
// window and never take the focus, so the display always has the keyboard.

#include "platform/tv/window.h"
#include "tools/calc_display.h"

constexpr std::uint16_t cmCalcKey = 100;

// The button captions, in grid order (four to a row).
extern const char CalcKeys[20];

class TCalcReadout : public TView {
 public:
  explicit TCalcReadout(const TRect& bounds);
  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void PressKey(char key);

  TCalcState Calc;
};

class TDeskCalculator;

// The one calculator, valid while CalculatorOpen is true; the application
// shows, hides and builds it.
extern TDeskCalculator* Calculator;
extern bool CalculatorOpen;

class TDeskCalculator : public TDialog {
 public:
  TDeskCalculator();
  // Clears CalculatorOpen (and Calculator, which must not outlive it).
  ~TDeskCalculator() override;

  TCalcReadout* Readout = nullptr;
};
