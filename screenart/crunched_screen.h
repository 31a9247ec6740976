// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The crunched screen format: a byte stream that paints PC text memory
// (character and attribute per cell, 160 bytes a row) from the top left.
// Codes 0-15 set the foreground, 16-23 the background, 24 starts the next
// row, 25 n writes n+1 spaces, 26 n c writes n+1 copies of c, 27 toggles
// blink, 28-31 do nothing and 32-255 are characters written as they are.

#include <cstddef>
#include <cstdint>
#include <span>

namespace crunch {

inline constexpr std::uint8_t kLastForeground = 15;
inline constexpr std::uint8_t kFirstBackground = 16;
inline constexpr std::uint8_t kLastBackground = 23;
inline constexpr std::uint8_t kNextLine = 24;
inline constexpr std::uint8_t kSpaceRun = 25;
inline constexpr std::uint8_t kCharRun = 26;
inline constexpr std::uint8_t kBlinkToggle = 27;
inline constexpr std::uint8_t kFirstNoOp = 28;
inline constexpr std::uint8_t kLastNoOp = 31;
inline constexpr std::uint8_t kFirstLiteral = 32;

inline constexpr int kRowBytes = 160;  // a row of 80 cells, whatever the display's width

}  // namespace crunch

struct DecodeReport {
  bool Truncated = false;        // the data ended inside a run code's operands
  std::size_t DroppedCells = 0;  // cells that fell past the end of the destination
  int NextLines = 0;             // next-line codes met
};

// Decodes every byte of `data` into `destination` (cell 0 of row 0).
// Data that ends inside a run code's operands stops there; cells that fall
// past the end of `destination` are dropped, so nothing outside it is
// ever written.
DecodeReport DecodeCrunched(std::span<const std::uint8_t> data, std::span<std::uint8_t> destination);

// The decoder with its classic arguments: `length` bytes at `source`
// (which must hold that many); 0 decodes nothing.
void UncrunchScreen(const std::uint8_t* source, std::span<std::uint8_t> destination, std::uint16_t length);
