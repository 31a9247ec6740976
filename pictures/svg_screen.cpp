// SPDX-License-Identifier: BSD-2-Clause
#include "pictures/svg_screen.h"

#include <cstdio>

#include "platform/screen/cp437.h"

namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 18;

// The PC's colours as a VGA adapter shows them.
constexpr const char* kColours[16] = {"#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA",
                                      "#AA5500", "#AAAAAA", "#555555", "#5555FF", "#55FF55", "#55FFFF",
                                      "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

std::string Escaped(char32_t u) {
  switch (u) {
    case U'&': return "&amp;";
    case U'<': return "&lt;";
    case U'>': return "&gt;";
    case U'"': return "&quot;";
    default: break;
  }
  char buf[4];
  int n = 0;
  textscreen::AppendUtf8(u, buf, n);
  return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace

std::string ScreenToSvg(const textscreen::CellBuffer& cells) {
  const int columns = cells.GetSize().Columns, rows = cells.GetSize().Rows;
  std::string out;
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
                columns * kCellWidth, rows * kCellHeight, columns * kCellWidth, rows * kCellHeight);
  out += buf;
  out += "<style>text{font-family:'DejaVu Sans Mono',Menlo,Consolas,monospace;font-size:15px;"
         "white-space:pre}</style>\n";
  for (int y = 0; y < rows; ++y) {
    // Backgrounds, joined into runs of one colour.
    for (int x = 0; x < columns;) {
      int bg = textscreen::BackgroundOf(cells.At(x, y).Attr);
      int end = x;
      while (end < columns && textscreen::BackgroundOf(cells.At(end, y).Attr) == bg) ++end;
      std::snprintf(buf, sizeof buf, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"/>\n",
                    x * kCellWidth, y * kCellHeight, (end - x) * kCellWidth, kCellHeight, kColours[bg]);
      out += buf;
      x = end;
    }
    // Glyphs, one text element per cell so that every glyph keeps its cell.
    for (int x = 0; x < columns; ++x) {
      const textscreen::Cell& c = cells.At(x, y);
      if (c.Char == ' ' || c.Char == 0 || c.Char == 255) continue;
      std::snprintf(buf, sizeof buf, "<text x=\"%d\" y=\"%d\" fill=\"%s\">", x * kCellWidth,
                    y * kCellHeight + 14, kColours[textscreen::ForegroundOf(c.Attr)]);
      out += buf;
      out += Escaped(textscreen::Cp437ToUnicode(c.Char));
      out += "</text>\n";
    }
  }
  out += "</svg>\n";
  return out;
}
