// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// A crunched screen file of any length as text, for checking art by eye:
// the 80x25 picture it paints (UTF-8) and its colours, in the formats of
// screen_art.h, after a line on how the decoding went.

#include <cstdint>
#include <string>
#include <vector>

std::string DumpCrunchedScreen(const std::vector<std::uint8_t>& data);
