// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/field_text.h"

#include <cstdint>

#include "platform/screen/cp437.h"

namespace authoring {

void AppendContinuation(std::string& text, std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  text += ' ';
  if (start != std::string_view::npos) text.append(line.substr(start));
}

std::vector<std::string> BreakForSource(std::string_view text, std::size_t firstWidth, std::size_t width) {
  std::vector<std::string> pieces;
  std::size_t limit = firstWidth;
  while (text.size() > limit) {
    // The last single space within the limit, else the first one after it.
    std::size_t cut = std::string_view::npos;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
      if (text[i] != ' ' || text[i - 1] == ' ' || text[i + 1] == ' ') continue;
      if (i <= limit || cut == std::string_view::npos) cut = i;
      if (i > limit) break;
    }
    if (cut == std::string_view::npos) break;
    pieces.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut + 1);
    limit = width;
  }
  pieces.emplace_back(text);
  return pieces;
}

std::size_t FirstUnwritable(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    if (textscreen::UnicodeToCp437(textscreen::Cp437ToUnicode(c)) != c) return i;
  }
  return std::string_view::npos;
}

}  // namespace authoring
