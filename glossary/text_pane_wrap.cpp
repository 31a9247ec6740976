// SPDX-License-Identifier: BSD-2-Clause
#include "glossary/text_pane_wrap.h"

#include <algorithm>

namespace glossary {

namespace {

bool IsBreak(char c) { return c == ' ' || c == '\r' || c == '\n'; }

}  // namespace

std::string WrapLine(std::string_view text, int width, std::size_t& pos) {
  const auto w = static_cast<std::size_t>(std::max(width, 1));
  pos = std::min(pos, text.size());
  const std::size_t left = text.size() - pos;
  std::size_t count = left;
  if (left >= w) {
    std::size_t last = pos + w;  // 1-based index of the candidate break
    while (last > pos && !IsBreak(text[last - 1])) --last;
    count = last == pos ? std::max<std::size_t>(w - 1, 1) : last - pos;
  }
  std::string line(text.substr(pos, count));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  pos += count;
  return line;
}

std::string LineAt(std::string_view text, int width, int n) {
  std::size_t pos = 0;
  for (int call = 1; pos < text.size(); ++call) {
    std::string line = WrapLine(text, width, pos);
    if (call == n) return line;
  }
  return {};
}

int LineCount(std::string_view text, int width) {
  std::size_t pos = 0;
  int lines = 0;
  for (; pos < text.size(); ++lines) WrapLine(text, width, pos);
  return lines;
}

}  // namespace glossary
