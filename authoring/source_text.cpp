// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/source_text.h"

#include <fstream>
#include <sstream>

#include "platform/screen/cp437.h"

namespace authoring {

namespace {

// Decodes one UTF-8 sequence; returns false for malformed input.
bool NextCodePoint(const std::string& s, std::size_t& i, char32_t& out) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i++);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0) return false;
  char32_t u = extra == 0 ? b : (b & (0x3F >> extra));
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return false;
    u = (u << 6) | (byte(i++) & 0x3F);
  }
  out = u;
  return true;
}

}  // namespace

std::string Utf8ToCp437(const std::string& utf8, const std::string& file, int line, Diagnostics& diagnostics) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t u = 0;
    if (!NextCodePoint(utf8, i, u)) {
      diagnostics.Error(file, line, "invalid UTF-8");
      return out;
    }
    if (u < 0x20 || u == 0x7F) {
      diagnostics.Error(file, line, u == '\t' ? "tab character (indent with spaces)" : "control character");
      continue;
    }
    auto ch = textscreen::UnicodeToCp437(u);
    if (!ch) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(u));
      diagnostics.Error(file, line, std::string("character ") + buf + " is not in code page 437");
      continue;
    }
    out.push_back(static_cast<char>(*ch));
  }
  return out;
}

std::string Cp437ToUtf8(const std::string& cp437) {
  std::string out;
  for (char c : cp437) {
    char buf[4];
    int n = 0;
    textscreen::AppendUtf8(textscreen::Cp437ToUnicode(static_cast<std::uint8_t>(c)), buf, n);
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

SourceFile ReadSource(const std::string& path, Diagnostics& diagnostics) {
  SourceFile source;
  source.Path = path;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    diagnostics.Error(path, 0, "cannot open the file");
    return source;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    source.Lines.push_back({number, Utf8ToCp437(line, path, number, diagnostics)});
  }
  return source;
}

}  // namespace authoring
