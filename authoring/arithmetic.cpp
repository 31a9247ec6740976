// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/arithmetic.h"

#include <cctype>
#include <cmath>

namespace authoring {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Recursive descent over: sum := product (('+'|'-') product)*;
// product := unary (('*'|'/') unary)*; unary := ('+'|'-') unary | atom;
// atom := number | '(' sum ')'.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<double> Whole(std::string& error) {
    std::optional<double> v = Sum();
    Skip();
    if (v && pos_ != text_.size()) Fail("unexpected '" + std::string(1, text_[pos_]) + "'");
    if (!error_.empty()) {
      error = error_;
      return std::nullopt;
    }
    return v;
  }

 private:
  void Skip() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool Take(char c) {
    Skip();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  std::optional<double> Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return std::nullopt;
  }

  std::optional<double> Sum() {
    std::optional<double> v = Product();
    while (v) {
      if (Take('+')) {
        auto r = Product();
        if (!r) return r;
        *v += *r;
      } else if (Take('-')) {
        auto r = Product();
        if (!r) return r;
        *v -= *r;
      } else {
        break;
      }
    }
    return v;
  }

  std::optional<double> Product() {
    std::optional<double> v = Unary();
    while (v) {
      if (Take('*')) {
        auto r = Unary();
        if (!r) return r;
        *v *= *r;
      } else if (Take('/')) {
        auto r = Unary();
        if (!r) return r;
        if (*r == 0) return Fail("division by zero");
        *v /= *r;
      } else {
        break;
      }
    }
    return v;
  }

  std::optional<double> Unary() {
    if (++depth_ > 200) return Fail("too deeply nested");
    std::optional<double> v;
    if (Take('-')) {
      v = Unary();
      if (v) v = -*v;
    } else if (Take('+')) {
      v = Unary();
    } else {
      v = Atom();
    }
    --depth_;
    return v;
  }

  std::optional<double> Atom() {
    if (Take('(')) {
      std::optional<double> v = Sum();
      if (v && !Take(')')) return Fail("missing ')'");
      return v;
    }
    Skip();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    }
    const std::string number(text_.substr(start, pos_ - start));
    if (number == ".") return Fail("a lone '.' is no number");
    if (number.empty()) {
      return Fail(pos_ < text_.size() ? "unexpected '" + std::string(1, text_[pos_]) + "'" : "a number is missing");
    }
    return std::strtod(number.c_str(), nullptr);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  std::string error_;
};

}  // namespace

std::optional<double> EvaluateArithmetic(std::string_view expression, std::string& error) {
  return Parser(expression).Whole(error);
}

std::vector<WrittenNumber> NumbersIn(std::string_view text) {
  std::vector<WrittenNumber> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    const bool leadingPoint = text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1]) &&
                              (i == 0 || !IsDigit(text[i - 1]));
    if (!IsDigit(text[i]) && !leadingPoint) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::string digits;
    while (i < text.size() && IsDigit(text[i])) digits += text[i++];
    // A comma followed by exactly three digits groups thousands.
    while (i + 3 < text.size() && text[i] == ',' && IsDigit(text[i + 1]) && IsDigit(text[i + 2]) &&
           IsDigit(text[i + 3]) && (i + 4 >= text.size() || !IsDigit(text[i + 4])) && !digits.empty()) {
      digits.append(text.substr(i + 1, 3));
      i += 4;
    }
    int decimals = 0;
    if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
      digits += text[i++];
      while (i < text.size() && IsDigit(text[i])) {
        digits += text[i++];
        ++decimals;
      }
    }
    numbers.push_back({std::strtod(digits.c_str(), nullptr), decimals, std::string(text.substr(start, i - start))});
  }
  return numbers;
}

bool Shows(const WrittenNumber& number, double value) {
  const double scale = std::pow(10.0, number.Decimals);
  // Half a unit of the last shown digit, a hair wider for binary fractions.
  return std::fabs(value - number.Value) * scale <= 0.5 + 1e-9;
}

bool TextShows(std::string_view text, double value) {
  for (const WrittenNumber& n : NumbersIn(text)) {
    if (Shows(n, value)) return true;
  }
  return false;
}

}  // namespace authoring
