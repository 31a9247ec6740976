// SPDX-License-Identifier: BSD-2-Clause
#include "tools/calculator.h"

#include "platform/tv/button.h"

TDeskCalculator* Calculator = nullptr;
bool CalculatorOpen = false;

const char CalcKeys[20] = {'C', '\x1B', '%', '\xF1', '7', '8', '9', '/', '4', '5',
                           '6', '*',    '1', '2',    '3', '-', '0', '.', '=', '+'};

TCalcReadout::TCalcReadout(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable;
  EventMask = evKeyDown | evBroadcast;
}

const TPalette* TCalcReadout::GetPalette() const {
  static const TPalette palette{19};
  return &palette;
}

void TCalcReadout::Draw() {
  auto color = static_cast<std::uint8_t>(GetColor(1));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  int at = Size.X - static_cast<int>(Calc.Digits.size()) - 2;
  b.MoveChar(at, Calc.SignChar, color, 1);
  b.MoveStr(at + 1, Calc.Digits, color);
  WriteBuf(0, 0, Size.X, 1, b);
}

void TCalcReadout::PressKey(char key) {
  Calc.PressKey(key);
  DrawView();
}

void TCalcReadout::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evKeyDown) {
    PressKey(event.CharCode());
    ClearEvent(event);
  } else if (event.What == evBroadcast && event.Command == cmCalcKey && event.InfoPtr) {
    const std::string& title = static_cast<TButton*>(event.InfoPtr)->Title;
    PressKey(title.empty() ? ' ' : title[0]);
    ClearEvent(event);
  }
}

TDeskCalculator::TDeskCalculator() : TDialog(TRect(5, 3, 29, 18), "Calculator") {
  TRect r = GetBounds();
  r.Move(47, 4);
  Locate(r);
  Options |= ofFirstClick;
  EventMask = 0xFFFF;
  for (int i = 0; i < 20; ++i) {
    TPoint a{(i % 4) * 5 + 2, (i / 4) * 2 + 4};
    auto* button = new TButton(TRect(a, a + TPoint{5, 2}), std::string(1, CalcKeys[i]), cmCalcKey, bfBroadcast);
    button->Options &= static_cast<std::uint16_t>(~ofSelectable);
    Insert(button);
  }
  Readout = new TCalcReadout(TRect(3, 2, 21, 3));
  Insert(Readout);
  CalculatorOpen = true;
}

TDeskCalculator::~TDeskCalculator() {
  CalculatorOpen = false;
  if (Calculator == this) Calculator = nullptr;
}
