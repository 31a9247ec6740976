// SPDX-License-Identifier: BSD-2-Clause
// The arithmetic of Check: lines and the numbers that answer choices show.
#include "authoring/arithmetic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ArithmeticTest, Values) {
  const struct {
    const char* expression;
    double value;
  } cases[] = {
      {"250000 * 0.06", 15000},      {"1 + 2 * 3", 7},         {"(1 + 2) * 3", 9},  {"10 - 4 - 3", 3},
      {"100 / 8 / 5", 2.5},          {"-3 + 5", 2},            {"2 * -3", -6},      {"+.5 + 1.", 1.5},
      {" ( ( 43560 ) ) ", 43560},    {"1 - -1", 2},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto v = authoring::EvaluateArithmetic(c.expression, error);
    ASSERT_TRUE(v.has_value()) << c.expression << ": " << error;
    EXPECT_DOUBLE_EQ(*v, c.value) << c.expression;
  }
}

TEST(ArithmeticTest, Errors) {
  const struct {
    const char* expression;
    const char* error;
  } cases[] = {
      {"", "a number is missing"},        {"1 +", "a number is missing"},  {"(1 + 2", "missing ')'"},
      {"1 + 2)", "unexpected ')'"},       {"5 / 0", "division by zero"},   {"1,500", "unexpected ','"},
      {"2 x 3", "unexpected 'x'"},        {"$5", "unexpected '$'"},        {"1 + .", "a lone '.' is no number"},
      {"2 ^ 3", "unexpected '^'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(authoring::EvaluateArithmetic(c.expression, error).has_value()) << c.expression;
    EXPECT_EQ(error, c.error) << c.expression;
  }
  std::string error;
  EXPECT_FALSE(authoring::EvaluateArithmetic(std::string(10000, '-') + "1", error).has_value());
}

TEST(ArithmeticTest, NumbersAsChoicesWriteThem) {
  const struct {
    const char* text;
    std::vector<std::pair<double, int>> numbers;  // value, decimals
  } cases[] = {
      {"$15,000", {{15000, 0}}},
      {"$1,234,567.89 in 3 years", {{1234567.89, 2}, {3, 0}}},
      {"6.25%", {{6.25, 2}}},
      {"5, 10, or 1,5000", {{5, 0}, {10, 0}, {1, 0}, {5000, 0}}},  // no thousands group without 3 digits
      {"Answer is 5.", {{5, 0}}},
      {"about .5 acre", {{0.5, 1}}},
      {"none", {}},
  };
  for (const auto& c : cases) {
    const auto got = authoring::NumbersIn(c.text);
    ASSERT_EQ(got.size(), c.numbers.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_DOUBLE_EQ(got[i].Value, c.numbers[i].first) << c.text;
      EXPECT_EQ(got[i].Decimals, c.numbers[i].second) << c.text;
    }
  }
}

TEST(ArithmeticTest, AValueShowsRoundedToTheWrittenDecimals) {
  const struct {
    const char* text;
    double value;
    bool shows;
  } cases[] = {
      {"$15,000", 250000 * 0.06, true},  // 15000.000000000002
      {"$33.33", 100.0 / 3, true},
      {"$33.34", 100.0 / 3, false},
      {"$15,001", 15000, false},
      {"$15,000.50", 15000, false},
      {"1.5", 1.45, true},
      {"2", 1.4, false},
  };
  for (const auto& c : cases) EXPECT_EQ(authoring::TextShows(c.text, c.value), c.shows) << c.text << " " << c.value;
}

}  // namespace
