// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/terminal_style.h"

namespace textscreen {

namespace {

TerminalStyle MonochromeStyle(std::uint8_t attr) {
  TerminalStyle s;
  int fg = attr & 0x07;
  int bg = (attr >> 4) & 0x07;
  s.Blink = (attr & 0x80) != 0;
  s.Bold = (attr & 0x08) != 0;
  if (bg == 0 && fg == 0) {
    s.Invisible = true;
    s.Bold = false;
  } else if (bg != 0 && (fg == 0 || bg == 7)) {
    s.Reverse = true;
  } else if (fg == 1) {
    s.Underline = true;
  }
  return s;
}

}  // namespace

int AnsiColorOf(int pcColor) {
  static constexpr int kBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kBase[pcColor & 7] + (pcColor & 8);
}

TerminalStyle StyleFor(std::uint8_t attr, ColorDepth depth) {
  if (depth == ColorDepth::None) return MonochromeStyle(attr);
  TerminalStyle s;
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  s.Blink = (attr & 0x80) != 0;
  s.Background = AnsiColorOf(bg);
  if (depth == ColorDepth::Sixteen) {
    s.Foreground = AnsiColorOf(fg);
  } else if (fg == 8 && bg == 0) {
    // Bold black is black on many terminals: dark grey on black would vanish.
    s.Foreground = AnsiColorOf(7);
  } else {
    s.Foreground = AnsiColorOf(fg & 7);
    s.Bold = fg >= 8;
  }
  return s;
}

int PairsNeeded(ColorDepth depth) {
  switch (depth) {
    case ColorDepth::Sixteen: return 1 + 16 * 8;
    case ColorDepth::Eight: return 64;
    default: return 1;
  }
}

int PairFor(const TerminalStyle& style, ColorDepth depth) {
  if (depth == ColorDepth::Sixteen) return 1 + style.Foreground * 8 + style.Background;
  if (depth == ColorDepth::Eight) {
    // Only 64 pairs, 0 among them: white on black lives in pair 0, and the
    // number white on black would have had goes to black on black.
    int index = style.Foreground * 8 + style.Background;
    constexpr int kWhiteOnBlack = 7 * 8 + 0;
    if (index == kWhiteOnBlack) return 0;
    if (index == 0) return kWhiteOnBlack;
    return index;
  }
  return 0;
}

}  // namespace textscreen
