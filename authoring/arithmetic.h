// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The arithmetic of the math questions' `Check:` lines, and the numbers
// written in answer choices, so that the compiler can require the checked
// value in the correct choice and in no other.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace authoring {

// + - * / (binary and unary + -), parentheses and decimal numbers ("12",
// "0.5", ".5"), spaces anywhere. Empty with `error` set on a syntax error
// or a division by zero.
std::optional<double> EvaluateArithmetic(std::string_view expression, std::string& error);

// A number as a choice shows it: "$15,000" is 15000 with no decimals,
// "6.25%" 6.25 with two. Thousands separators are commas before groups of
// exactly three digits.
struct WrittenNumber {
  double Value = 0;
  int Decimals = 0;
  std::string Text;  // as written, e.g. "15,000"
};
std::vector<WrittenNumber> NumbersIn(std::string_view text);

// Whether `value`, rounded to the number's decimals, is that number: a
// choice shows $33.33 for 100/3.
bool Shows(const WrittenNumber& number, double value);

// Whether any number of `text` shows `value`.
bool TextShows(std::string_view text, double value);

}  // namespace authoring
