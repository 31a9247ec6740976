// SPDX-License-Identifier: BSD-2-Clause
#include "exam/question_text_wrap.h"

#include <algorithm>

namespace exam {

namespace {

bool IsBreak(char c) { return c == ' ' || c == '\r' || c == '\n'; }

}  // namespace

std::string WrapLine(std::string_view text, int width, std::size_t& pos) {
  const auto w = static_cast<std::size_t>(std::max(width, 1));
  pos = std::min(pos, text.size());
  std::size_t count = text.size() - pos;
  if (count >= w) {
    std::size_t k = w;  // characters pos+1 .. pos+k, the last one a break
    while (k > 0 && !IsBreak(text[pos + k - 1])) --k;
    // No break: a hard cut one short of the width, but never of nothing.
    count = k > 0 ? k : std::max<std::size_t>(w - 1, 1);
  }
  std::string line(text.substr(pos, count));
  pos += count;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string NthLine(std::string_view text, int width, int n) {
  std::size_t pos = 0;
  for (int i = 1; i <= n && pos < text.size(); ++i) {
    std::string line = WrapLine(text, width, pos);
    if (i == n) return line;
  }
  return {};
}

int LineCount(std::string_view text, int width) {
  std::size_t pos = 0;
  int lines = 0;
  while (pos < text.size()) {
    WrapLine(text, width, pos);
    ++lines;
  }
  return lines;
}

}  // namespace exam
