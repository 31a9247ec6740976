// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// A screen of cells as an SVG picture: each cell's background, and its
// code-page-437 glyph in its foreground colour, in the PC's 16 colours.

#include <string>

#include "platform/screen/cell.h"

std::string ScreenToSvg(const textscreen::CellBuffer& cells);
