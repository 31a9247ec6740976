// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The PC's text-mode display memory, as the title screen is decoded into
// it: the colour adapter's page at segment 0xB800 and the monochrome
// adapter's at 0xB000, each 80x25 cells of a character byte and an
// attribute byte, 160 bytes a row.

#include <array>
#include <cstdint>
#include <span>

#include "platform/screen/cell.h"

enum class TextSegment : std::uint16_t {
  Monochrome = 0xB000,
  Colour = 0xB800,
};

class TextMemory {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kBytes = kColumns * kRows * 2;

  // Both pages start as zero bytes.
  TextMemory();

  // The page's bytes from offset 0.
  std::span<std::uint8_t> Bytes(TextSegment segment);
  std::span<const std::uint8_t> Bytes(TextSegment segment) const;

  textscreen::Cell CellAt(TextSegment segment, int x, int y) const;

  // The page takes what `cells` shows in its top-left 80x25 corner (cells
  // outside `cells` stay as they were), and gives it back the same way.
  // With `firstRow`, the page's rows from that one stand at the top of
  // `cells` (row firstRow on row 0), and the rows above it are left out.
  void Load(TextSegment segment, const textscreen::CellBuffer& cells, int firstRow = 0);
  void Store(TextSegment segment, textscreen::CellBuffer& cells, int firstRow = 0) const;

 private:
  using Page = std::array<std::uint8_t, kBytes>;
  Page& PageOf(TextSegment segment) { return segment == TextSegment::Monochrome ? monochrome_ : colour_; }
  const Page& PageOf(TextSegment segment) const {
    return segment == TextSegment::Monochrome ? monochrome_ : colour_;
  }

  Page monochrome_;
  Page colour_;
};

// The page a display in `videoMode` (a BIOS mode number) shows.
constexpr TextSegment SegmentForVideoMode(int videoMode) {
  return videoMode == 7 ? TextSegment::Monochrome : TextSegment::Colour;
}
