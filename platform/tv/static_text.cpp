// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/static_text.h"

namespace {

constexpr char kCentre = 3, kReturn = 13, kLineFeed = 10;

bool EndsLine(char c) { return c == kReturn || c == kLineFeed; }

}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {}

const TPalette* TStaticText::GetPalette() const {
  static const TPalette palette{6};
  return &palette;
}

void TStaticText::Draw() {
  auto color = static_cast<std::uint8_t>(GetColor(1));
  const std::string s = GetText();
  auto at = [&](int i) { return s[static_cast<std::size_t>(i)]; };
  const int length = static_cast<int>(s.size());
  const int width = Size.X;
  int p = 0;
  bool centre = false;
  TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', color, width);
    if (p < length) {
      if (at(p) == kCentre) {
        centre = true;
        ++p;
      }
      // Take whole words while they fit; `wordStart` is where the last one
      // (with its leading blanks) began.
      int start = p, wordStart = p;
      do {
        wordStart = p;
        while (p < length && at(p) == ' ') ++p;
        while (p < length && at(p) != ' ' && !EndsLine(at(p))) ++p;
      } while (p < length && p < start + width && !EndsLine(at(p)));
      if (p > start + width) p = wordStart > start ? wordStart : start + width;  // cut a word wider than the line
      int indent = centre ? (width - (p - start)) / 2 : 0;
      b.MoveBuf(indent, s.data() + start, color, p - start);
      while (p < length && at(p) == ' ') ++p;
      if (p < length && EndsLine(at(p))) {
        centre = false;
        bool crlf = at(p) == kReturn && p + 1 < length && at(p + 1) == kLineFeed;
        p += crlf ? 2 : 1;
      }
    }
    WriteLine(0, y, width, 1, b);
  }
}
