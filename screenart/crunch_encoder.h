// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The crunched screen format's encoder, for the build: a picture of 80x25
// cells to the codes that paint it, row by row, each row written whole and
// ended by a next-line code, so the display need not be cleared first.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/screen/cell.h"

// The top-left 80x25 cells of `cells`, crunched.
std::vector<std::uint8_t> CrunchScreen(const textscreen::CellBuffer& cells);

// Fills `data` (which ends with a next-line code) up to `length` bytes with
// no-op codes before that last code; false, leaving it alone, when it is
// already longer.
bool PadCrunched(std::vector<std::uint8_t>& data, std::size_t length);
