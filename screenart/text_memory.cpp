// SPDX-License-Identifier: BSD-2-Clause
#include "screenart/text_memory.h"

#include <algorithm>

TextMemory::TextMemory() {
  monochrome_.fill(0);
  colour_.fill(0);
}

std::span<std::uint8_t> TextMemory::Bytes(TextSegment segment) { return PageOf(segment); }

std::span<const std::uint8_t> TextMemory::Bytes(TextSegment segment) const { return PageOf(segment); }

textscreen::Cell TextMemory::CellAt(TextSegment segment, int x, int y) const {
  const Page& page = PageOf(segment);
  const std::size_t offset = (static_cast<std::size_t>(y) * kColumns + x) * 2;
  return {page[offset], page[offset + 1]};
}

void TextMemory::Load(TextSegment segment, const textscreen::CellBuffer& cells, int firstRow) {
  Page& page = PageOf(segment);
  firstRow = std::clamp(firstRow, 0, kRows);
  const int rows = std::min(kRows - firstRow, cells.GetSize().Rows);
  const int columns = std::min(kColumns, cells.GetSize().Columns);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const std::size_t offset = (static_cast<std::size_t>(y + firstRow) * kColumns + x) * 2;
      page[offset] = cells.At(x, y).Char;
      page[offset + 1] = cells.At(x, y).Attr;
    }
  }
}

void TextMemory::Store(TextSegment segment, textscreen::CellBuffer& cells, int firstRow) const {
  firstRow = std::clamp(firstRow, 0, kRows);
  const int rows = std::min(kRows - firstRow, cells.GetSize().Rows);
  const int columns = std::min(kColumns, cells.GetSize().Columns);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) cells.At(x, y) = CellAt(segment, x, y + firstRow);
  }
}
