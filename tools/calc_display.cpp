// SPDX-License-Identifier: BSD-2-Clause
#include "tools/calc_display.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::size_t kMaxDigits = 15;
constexpr int kSignificantDigits = 11;
constexpr int kDecimals = 10;
constexpr unsigned char kPlusMinus = 241;  // the ± button

// |r| rounded half away from zero to at most 11 significant digits and 10
// decimals, written with exactly ten decimals.
std::string FixedText(long double magnitude) {
  int decimals = kDecimals;
  if (magnitude != 0) {
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    decimals = std::min(kDecimals, kSignificantDigits - 1 - exponent);
  }
  long double scaled = std::round(magnitude * std::pow(10.0L, static_cast<long double>(decimals)));
  // The kept digits as an integer, then the zeros of the places not kept.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0Lf", scaled);
  std::string digits = buf;
  if (decimals < 0) {
    digits.append(static_cast<std::size_t>(-decimals), '0');
    decimals = 0;
  }
  if (digits.size() <= static_cast<std::size_t>(decimals))
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  std::string fraction = digits.substr(whole.size());
  fraction.append(static_cast<std::size_t>(kDecimals) - fraction.size(), '0');
  return whole + "." + fraction;
}

}  // namespace

void TCalcState::ResetCalc() {
  EntryState = esFresh;
  Digits = "0";
  SignChar = ' ';
  PendingOp = '=';
}

void TCalcState::StartEntry() {
  if (EntryState != esFresh) return;
  EntryState = esTyping;
  Digits = "0";
  SignChar = ' ';
}

void TCalcState::ShowError() {
  EntryState = esError;
  Digits = "Error";
  SignChar = ' ';
}

long double TCalcState::ReadValue() const {
  if (EntryState == esError) return 0;
  std::string text = (SignChar == '-' ? "-" : "") + Digits;
  char* end = nullptr;
  long double value = std::strtold(text.c_str(), &end);
  return (end && *end == 0) ? value : 0;
}

void TCalcState::ShowValue(long double r) {
  std::string text = FixedText(std::fabs(r));
  SignChar = r < 0 ? '-' : ' ';
  if (text.size() > 26) {
    ShowError();
    return;
  }
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  Digits = text.empty() ? "0" : text;
}

void TCalcState::Operator(char key) {
  if (EntryState == esTyping) {
    EntryState = esFresh;
    long double r = ReadValue();
    if (key == '%') {
      if (PendingOp == '+' || PendingOp == '-')
        r = Accumulator * r / 100;
      else if (PendingOp == '*' || PendingOp == '/')
        r = r / 100;
    }
    switch (PendingOp) {
      case '+': ShowValue(Accumulator + r); break;
      case '-': ShowValue(Accumulator - r); break;
      case '*': ShowValue(Accumulator * r); break;
      case '/':
        if (r == 0)
          ShowError();
        else
          ShowValue(Accumulator / r);
        break;
      default: break;
    }
  }
  PendingOp = key;
  Accumulator = ReadValue();
}

void TCalcState::PressKey(char key) {
  if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
  if (EntryState == esError && key != 'C') key = ' ';
  auto append = [&](char c) {
    if (Digits.size() < kMaxDigits) Digits.push_back(c);
  };
  switch (static_cast<unsigned char>(key)) {
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
      StartEntry();
      if (Digits == "0") Digits.clear();
      append(key);
      break;
    case '.':
      StartEntry();
      if (Digits.find('.') == std::string::npos) append('.');
      break;
    case 8:
    case 27:
      StartEntry();
      if (Digits.size() <= 1)
        Digits = "0";
      else
        Digits.pop_back();
      break;
    case '_':
    case kPlusMinus:
      SignChar = SignChar == '-' ? ' ' : '-';
      break;
    case '+': case '-': case '*': case '/': case '=': case '%': case 13:
      Operator(key);
      break;
    case 'C':
      ResetCalc();
      break;
    default:
      break;
  }
}
