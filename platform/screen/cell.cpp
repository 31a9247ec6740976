// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/cell.h"

#include <algorithm>

#include "platform/screen/cp437.h"

namespace textscreen {

CellBuffer::CellBuffer(Size size) : size_(size), cells_(static_cast<std::size_t>(size.Columns) * size.Rows) {}

void CellBuffer::Fill(Cell c) { std::fill(cells_.begin(), cells_.end(), c); }

void CellBuffer::Resize(Size size) {
  if (size == size_) return;
  CellBuffer resized(size);
  for (int y = 0; y < std::min(size.Rows, size_.Rows); ++y)
    for (int x = 0; x < std::min(size.Columns, size_.Columns); ++x) resized.At(x, y) = At(x, y);
  *this = std::move(resized);
}

std::string Utf8Row(const CellBuffer& cells, int y, int columns) {
  const int width = columns < 0 ? cells.GetSize().Columns : std::min(columns, cells.GetSize().Columns);
  std::string out;
  const Cell* row = cells.Row(y);
  for (int x = 0; x < width; ++x) {
    char buf[4];
    int n = 0;
    AppendUtf8(Cp437ToUnicode(row[x].Char), buf, n);
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

}  // namespace textscreen
