// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// A line of cells that a view builds before writing it to the screen.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/screen/cell.h"

// The widest line a view can draw.
constexpr int kMaxViewWidth = 1024;

class TDrawBuffer {
 public:
  // `count` copies of character `c` from `indent`; a zero `c` or `attr`
  // leaves that half of the cells as it was.
  void MoveChar(int indent, char c, std::uint8_t attr, int count);
  // The characters of `s` from `indent`, with `attr` unless it is zero.
  void MoveStr(int indent, std::string_view s, std::uint8_t attr);
  // Like MoveStr, with "~" switching between the low byte of `attrs`
  // (normal) and the high byte (highlighted letter); the tildes take no room.
  void MoveCStr(int indent, std::string_view s, std::uint16_t attrs);
  // `count` characters from `source`, with `attr` unless it is zero.
  void MoveBuf(int indent, const void* source, std::uint8_t attr, int count);
  void PutChar(int indent, char c);
  void PutAttribute(int indent, std::uint8_t attr);

  const textscreen::Cell* Data() const { return cells_.data(); }
  textscreen::Cell& operator[](int i) { return cells_[static_cast<std::size_t>(i)]; }
  const textscreen::Cell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }

 private:
  static bool InRange(int i) { return i >= 0 && i < kMaxViewWidth; }
  std::array<textscreen::Cell, kMaxViewWidth> cells_{};
};

// The length of a string as MoveCStr shows it: without its tildes.
int CStrLen(std::string_view s);
