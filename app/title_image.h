// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The title screen's picture in the crunched screen format, made at build
// time by tamso-crunch from content/title/title.txt and title.colours.

#include <cstdint>

inline constexpr std::uint16_t kTitleImageLength = 1080;

extern const std::uint8_t TitleImage[kTitleImageLength];
