// SPDX-License-Identifier: BSD-2-Clause
#include "tools/calc_display.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct Case {
  const char* Name;
  std::string Keys;  // characters as typed; "\x08" backspace, "\xF1" the ± button, "\x1B" the arrow button
  std::string Shown; // sign and digits as the display shows them
};

std::string Press(const std::string& keys) {
  TCalcState c;
  for (char k : keys) c.PressKey(k);
  return c.Text();
}

class CalculatorRules : public ::testing::TestWithParam<Case> {};

TEST_P(CalculatorRules, ShowTheExpectedDisplay) { EXPECT_EQ(Press(GetParam().Keys), GetParam().Shown) << GetParam().Keys; }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CalculatorRules, ::testing::Values(
    Case{"starts at zero", "", " 0"},
    Case{"addition", "2+3=", " 5"},
    Case{"left to right", "2+3*4=", " 20"},
    Case{"intermediate result on the next operator", "2+3*", " 5"},
    Case{"equals twice repeats nothing", "2+3==", " 5"},
    Case{"second operator replaces the first", "2+*3=", " 6"},
    Case{"percent of the left operand", "200+10%", " 220"},
    Case{"percent as a fraction", "50*10%", " 5"},
    Case{"percent after minus", "200-10%", " 180"},
    Case{"division by zero", "8/0=", " Error"},
    Case{"digits ignored after an error", "8/0=55", " Error"},
    Case{"operators ignored after an error", "8/0=+3=", " Error"},
    Case{"C clears an error", "8/0=C", " 0"},
    Case{"lower-case c clears too", "8/0=c", " 0"},
    Case{"one third", "1/3=", " 0.3333333333"},
    Case{"two thirds round up", "2/3=", " 0.6666666667"},
    Case{"hundred thirds keep 11 digits", "100/3=", " 33.333333333"},
    Case{"double point", "1..5", " 1.5"},
    Case{"point first", ".", " 0."},
    Case{"leading zeros", "000", " 0"},
    Case{"zero then five", "05", " 5"},
    Case{"backspace on one digit", "7\x08", " 0"},
    Case{"backspace removes the last", "123\x08", " 12"},
    Case{"arrow button is backspace", "123\x1B", " 12"},
    Case{"backspace after a result", "2+3=\x08", " 0"},
    Case{"sign change", "5\xF1", "-5"},
    Case{"sign then digits", "5\xF1" "3", "-53"},
    Case{"underscore changes the sign", "5_", "-5"},
    Case{"sign after an operator, then a new number", "2+\xF1" "3", " 3"},
    Case{"sixteen digits keep fifteen", "1234567890123456", " 123456789012345"},
    Case{"fifteen nines plus zero", "999999999999999+0=", " Error"},
    Case{"negative result that rounds to zero", "0-0.000000000001=", "-0"},
    Case{"negative result", "3-5=", "-2"},
    Case{"enter computes like equals", "2+3\r", " 5"},
    Case{"large result keeps 11 significant digits", "123456789012345+0=", " 123456789010000"},
    Case{"trailing point reads as a number", "12.+1=", " 13"},
    Case{"chain after equals uses the result", "2+3=*2=", " 10"},
    Case{"unknown keys do nothing", "7xq", " 7"}
), [](const ::testing::TestParamInfo<Case>& p) {
  std::string n = p.param.Name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});
// clang-format on

TEST(CalculatorState, ClearKeepsTheAccumulatorButNothingPending) {
  TCalcState c;
  for (char k : std::string("7+2=")) c.PressKey(k);
  c.PressKey('C');
  EXPECT_EQ(c.EntryState, esFresh);
  EXPECT_EQ(c.PendingOp, '=');
  EXPECT_EQ(c.Accumulator, 9);
}

TEST(CalculatorState, ErrorStateAndReadValue) {
  TCalcState c;
  for (char k : std::string("1/0=")) c.PressKey(k);
  EXPECT_EQ(c.EntryState, esError);
  EXPECT_EQ(c.ReadValue(), 0);
}

}  // namespace
