// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/cell.h"

#include <algorithm>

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

}  // namespace textscreen
