// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Code page 437, the PC text screen's character set, and how each of its
// 256 characters is shown on a terminal.

#include <cstdint>
#include <optional>

namespace textscreen {

// The Unicode glyph that shows a code-page-437 character. Codes 1-31 and
// 127 give their pictures (☺ ♥ ♪ ► ↑ ... ⌂), never control codes; code 0
// shows as a space.
char32_t Cp437ToUnicode(std::uint8_t ch);

// The code-page-437 character for a Unicode character, if there is one.
// A few near forms are accepted too (Greek beta for ß, micro sign for µ).
std::optional<std::uint8_t> UnicodeToCp437(char32_t u);

// A printable ASCII character (32-126) that looks like `ch`, for terminals
// that show ASCII only.
char AsciiLookAlike(std::uint8_t ch);

// The terminal line-drawing character that stands for `ch` on terminals
// without Unicode: double lines become single ones, shades a checkerboard.
enum class LineArt {
  None, HLine, VLine, ULCorner, URCorner, LLCorner, LRCorner, LTee, RTee, TTee, BTee, Plus,
  Checkerboard, Block, Bullet, Diamond, Degree, PlusMinus, UpArrow, DownArrow, LeftArrow,
  RightArrow, GreaterEqual, LessEqual, Pi, Sterling,
};
LineArt LineArtFor(std::uint8_t ch);

// UTF-8 encoding of one code point, for tests and tools.
void AppendUtf8(char32_t u, char* out, int& length);

}  // namespace textscreen
