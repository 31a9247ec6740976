// SPDX-License-Identifier: BSD-2-Clause
#include "pictures/svg_screen.h"

#include <gtest/gtest.h>

namespace {

TEST(SvgScreen, CellsBecomeColouredGlyphs) {
  textscreen::CellBuffer cells({3, 1});
  cells.At(0, 0) = {0xC9, 0x1E};  // ╔ yellow on blue
  cells.At(1, 0) = {'<', 0x4F};   // escaped, white on red
  cells.At(2, 0) = {' ', 0x4F};
  std::string svg = ScreenToSvg(cells);
  EXPECT_NE(svg.find("width=\"27\" height=\"18\""), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#FFFF55\">\u2554</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("&lt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"9\" height=\"18\" fill=\"#0000AA\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"9\" y=\"0\" width=\"18\" height=\"18\" fill=\"#AA0000\"/>"), std::string::npos);
}

}  // namespace
