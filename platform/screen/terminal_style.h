// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// How a PC attribute byte looks on a terminal of a given colour depth:
// which terminal colours, and which of bold, blink, underline and reverse.

#include <cstdint>

namespace textscreen {

enum class ColorDepth {
  None,     // no colours: shown as a monochrome adapter shows attributes
  Eight,    // 8 colours: bright foregrounds are bold
  Sixteen,  // 16 colours or more
};

struct TerminalStyle {
  int Foreground = -1;  // terminal colour number (ANSI order), -1 without colour
  int Background = -1;
  bool Bold = false;
  bool Blink = false;
  bool Underline = false;
  bool Reverse = false;
  bool Invisible = false;  // draw a blank instead of the character

  friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

TerminalStyle StyleFor(std::uint8_t attr, ColorDepth depth);

// The terminal colour (ANSI order: red is 1, blue 4) of a PC colour
// (blue is 1, red 4); bright colours stay 8 apart.
int AnsiColorOf(int pcColor);

// The colour pair that shows `style`. Pair 0 is the terminal's default,
// which the backend sets to white on black where there are 8 colours.
int PairFor(const TerminalStyle& style, ColorDepth depth);
// How many pairs a depth needs, pair 0 included.
int PairsNeeded(ColorDepth depth);

}  // namespace textscreen
