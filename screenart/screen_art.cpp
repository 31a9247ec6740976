// SPDX-License-Identifier: BSD-2-Clause
#include "screenart/screen_art.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "platform/screen/cp437.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string At(const ArtFile& file, std::size_t lineIndex) {
  return file.Name + ":" + std::to_string(lineIndex + 1) + ": ";
}

// The code point at s[i], advancing i; nothing for malformed UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
  if (extra < 0) return std::nullopt;
  char32_t u = extra == 0 ? lead : (lead & (0x3F >> extra));
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return std::nullopt;
    u = (u << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return u;
}

bool IsSymbol(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

bool ParsePicture(const ArtFile& file, textscreen::CellBuffer& cells, std::string& error) {
  const auto lines = SplitLines(file.Text);
  if (lines.size() < kRows) {
    error = file.Name + ": the picture has " + std::to_string(lines.size()) + " lines; it needs 25 rows";
    return false;
  }
  const std::size_t first = lines.size() - kRows;
  for (std::size_t index = 0; index < first; ++index) {
    if (!lines[index].starts_with('#')) {
      error = At(file, index) + "a header line must begin with '#' (is the picture more than 25 rows?)";
      return false;
    }
  }
  for (int y = 0; y < kRows; ++y) {
    const std::size_t index = first + y;
    std::string_view line = lines[index];
    int x = 0;
    for (std::size_t i = 0; i < line.size();) {
      auto u = NextCodePoint(line, i);
      if (!u) {
        error = At(file, index) + "not UTF-8";
        return false;
      }
      auto ch = textscreen::UnicodeToCp437(*u);
      if (!ch) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*u));
        error = At(file, index) + "column " + std::to_string(x + 1) + ": " + code + " is not a code-page-437 glyph";
        return false;
      }
      if (x == kColumns) {
        error = At(file, index) + "the row is longer than 80 columns";
        return false;
      }
      cells.At(x++, y).Char = *ch;
    }
    for (; x < kColumns; ++x) cells.At(x, y).Char = ' ';
  }
  return true;
}

bool ParseColours(const ArtFile& file, textscreen::CellBuffer& cells, std::string& error) {
  const auto lines = SplitLines(file.Text);
  std::map<char, std::uint8_t> legend;
  std::vector<std::size_t> rows;  // line indexes of the grid rows
  for (std::size_t index = 0; index < lines.size(); ++index) {
    std::string_view line = lines[index];
    if (line.starts_with('#') || IsBlank(line)) continue;
    if (line.size() >= 2 && line[1] == '=') {
      const int high = line.size() >= 4 ? HexValue(line[2]) : -1;
      const int low = line.size() >= 4 ? HexValue(line[3]) : -1;
      if (!IsSymbol(line[0]) || high < 0 || low < 0 || (line.size() > 4 && line[4] != ' ' && line[4] != '\t')) {
        error = At(file, index) + "a legend line is a letter or digit, '=', two hex digits, then words";
        return false;
      }
      if (!legend.emplace(line[0], static_cast<std::uint8_t>(high * 16 + low)).second) {
        error = At(file, index) + "'" + line[0] + "' is named twice";
        return false;
      }
      continue;
    }
    rows.push_back(index);
  }
  if (rows.size() != kRows) {
    error = file.Name + ": " + std::to_string(rows.size()) + " rows of colours; they must be 25";
    return false;
  }
  for (int y = 0; y < kRows; ++y) {
    std::string_view line = lines[rows[y]];
    if (line.size() != kColumns) {
      error = At(file, rows[y]) + "a row of colours has " + std::to_string(line.size()) + " symbols; it must have 80";
      return false;
    }
    for (int x = 0; x < kColumns; ++x) {
      auto it = legend.find(line[x]);
      if (it == legend.end()) {
        error = At(file, rows[y]) + "column " + std::to_string(x + 1) + ": '" + line[x] + "' is not in the legend";
        return false;
      }
      cells.At(x, y).Attr = it->second;
    }
  }
  return true;
}

constexpr std::array<const char*, 16> kColourNames = {
    "black",    "blue",       "green",       "cyan",       "red",       "magenta",       "brown",  "light gray",
    "dark gray", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white",
};

constexpr char kSymbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string Hex(std::uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

}  // namespace

bool ParseScreenArt(const ArtFile& picture, const ArtFile& colours, textscreen::CellBuffer& cells,
                    std::string& error) {
  textscreen::CellBuffer parsed({kColumns, kRows});
  if (!ParsePicture(picture, parsed, error) || !ParseColours(colours, parsed, error)) return false;
  cells = parsed;
  return true;
}

std::string DescribeAttribute(std::uint8_t attr) {
  std::string text = std::string(kColourNames[textscreen::ForegroundOf(attr)]) + " on " +
                     kColourNames[textscreen::BackgroundOf(attr)];
  if (textscreen::BlinksIn(attr)) text += ", blinking";
  return text;
}

std::string PictureText(const textscreen::CellBuffer& cells, std::string_view title) {
  std::string text = "# " + std::string(title) + "\n";
  for (int y = 0; y < kRows; ++y) {
    std::string row = textscreen::Utf8Row(cells, y, kColumns);
    row.erase(row.find_last_not_of(' ') + 1);
    text += row + "\n";
  }
  return text;
}

std::string ColoursText(const textscreen::CellBuffer& cells, std::string_view title) {
  std::vector<std::uint8_t> seen;  // attributes in order of first appearance
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const std::uint8_t attr = cells.At(x, y).Attr;
      if (std::find(seen.begin(), seen.end(), attr) == seen.end()) seen.push_back(attr);
    }
  }
  std::string text = "# " + std::string(title) + "\n";
  const bool asHex = seen.size() > sizeof kSymbols - 1;
  if (asHex) {
    text += "# " + std::to_string(seen.size()) + " attributes, too many to name: each cell as two hex digits\n";
  } else {
    for (std::size_t k = 0; k < seen.size(); ++k)
      text += std::string(1, kSymbols[k]) + "=" + Hex(seen[k]) + " " + DescribeAttribute(seen[k]) + "\n";
  }
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const std::uint8_t attr = cells.At(x, y).Attr;
      if (asHex) {
        text += Hex(attr);
      } else {
        text += kSymbols[std::find(seen.begin(), seen.end(), attr) - seen.begin()];
      }
    }
    text += "\n";
  }
  return text;
}
