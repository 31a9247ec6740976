// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// An 80x25 text screen as two readable files, as the title art is kept in
// content/title/:
//
// The picture: header lines beginning with '#', then the last 25 lines of
// the file are the rows, in UTF-8, one code-page-437 glyph per cell (☺ for
// 1, ═ for 205 ...); a row shorter than 80 is filled with spaces.
//
// The colours: legend lines "X=1E words", naming attribute 0x1E by the
// letter or digit X, and 25 rows of 80 such symbols, one per cell. Lines
// beginning with '#' and empty lines are ignored.

#include <string>
#include <string_view>

#include "platform/screen/cell.h"

struct ArtFile {
  std::string Name;  // for messages
  std::string_view Text;
};

// The cells the two files describe (80x25), or false with a message that
// names the file and line in `error`.
bool ParseScreenArt(const ArtFile& picture, const ArtFile& colours, textscreen::CellBuffer& cells,
                    std::string& error);

// The top-left 80x25 cells of `cells` in the two formats, each with a
// header line of `title`. Character 0 shows as a space. The colours use
// letters, then digits, in the order the attributes first appear; with more
// than 62 attributes each cell is written as two hex digits instead, which
// ParseScreenArt does not read back.
std::string PictureText(const textscreen::CellBuffer& cells, std::string_view title);
std::string ColoursText(const textscreen::CellBuffer& cells, std::string_view title);

// "yellow on blue", "white on red, blinking".
std::string DescribeAttribute(std::uint8_t attr);
