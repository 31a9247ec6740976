// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The calculator's rules, apart from any view: the display text, its sign,
// the pending operator and the left operand, changed one key at a time.
// Operators apply strictly left to right; results are rounded to at most
// 11 significant digits and 10 decimals; more than 15 integer digits, or a
// division by zero, is an error that only C clears.

#include <string>

enum EntryStates : unsigned char { esFresh = 0, esTyping = 1, esError = 2 };

class TCalcState {
 public:
  TCalcState() { ResetCalc(); }

  EntryStates EntryState = esFresh;
  std::string Digits = "0";
  char SignChar = ' ';
  char PendingOp = '=';
  long double Accumulator = 0;

  void PressKey(char key);
  void ResetCalc();
  void StartEntry();
  void ShowError();
  long double ReadValue() const;
  void ShowValue(long double r);

  // What the display shows: the sign (or a blank) and the digits.
  std::string Text() const { return std::string(1, SignChar) + Digits; }

 private:
  void Operator(char key);
};
