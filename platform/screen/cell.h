// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The text screen as the program draws it: a grid of cells, each a
// code-page-437 character and a PC attribute byte (low nibble foreground,
// bits 4-6 background, bit 7 blink).

#include <cstdint>
#include <string>
#include <vector>

namespace textscreen {

struct Cell {
  std::uint8_t Char = ' ';
  std::uint8_t Attr = 0x07;

  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Size {
  int Columns = 80;
  int Rows = 25;

  friend bool operator==(const Size&, const Size&) = default;
};

struct Point {
  int X = 0;
  int Y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

constexpr int ForegroundOf(std::uint8_t attr) { return attr & 0x0F; }
constexpr int BackgroundOf(std::uint8_t attr) { return (attr >> 4) & 0x07; }
constexpr bool BlinksIn(std::uint8_t attr) { return (attr & 0x80) != 0; }

// Row-major cells. Resizing keeps what fits of the old picture, so nothing
// drawn is lost while a terminal is briefly too small.
class CellBuffer {
 public:
  explicit CellBuffer(Size size = {});

  Size GetSize() const { return size_; }
  Cell& At(int x, int y) { return cells_[Index(x, y)]; }
  const Cell& At(int x, int y) const { return cells_[Index(x, y)]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < size_.Columns && y < size_.Rows; }

  // The cells of row y, `Columns` of them.
  Cell* Row(int y) { return &cells_[Index(0, y)]; }
  const Cell* Row(int y) const { return &cells_[Index(0, y)]; }

  void Fill(Cell c);
  void Resize(Size size);

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * size_.Columns + x; }

  Size size_;
  std::vector<Cell> cells_;
};

// Row y of `cells` as UTF-8 text, each code-page-437 character as its
// glyph: the first `columns` cells, or the whole row when it is negative.
std::string Utf8Row(const CellBuffer& cells, int y, int columns = -1);

}  // namespace textscreen
