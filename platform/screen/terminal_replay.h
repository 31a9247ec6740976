// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// For tests: a small terminal that takes the bytes an encoder sends and
// keeps the screen, the attributes of each cell and the cursor as a
// VT100/xterm-like terminal would. Everything it does not know, and every
// control code that is not a cursor movement, is recorded as an error, so
// a test also learns when data reached the terminal as a control.

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/cell.h"

namespace textscreen {

class TerminalReplay {
 public:
  struct Rendition {
    int Foreground = -1;  // -1: the terminal's default
    int Background = -1;
    bool Bold = false;
    bool Blink = false;
    bool Underline = false;
    bool Reverse = false;

    friend bool operator==(const Rendition&, const Rendition&) = default;
  };
  struct Shown {
    char32_t Glyph = U' ';
    Rendition Ink;

    friend bool operator==(const Shown&, const Shown&) = default;
  };

  // `am`: writing the last column moves to the next row; `xenl`: only
  // when the next character comes. `utf8`: bytes from 0x80 are UTF-8.
  // `bce`: erased cells take the current background (else the default).
  // `feedReturns`: a line feed also returns the carriage, as the line
  // settings make it with onlcr; else it moves down and keeps the column.
  TerminalReplay(Size size, bool am, bool xenl, bool utf8, bool bce = true, bool feedReturns = false);

  void Feed(std::string_view bytes);
  // The window takes another size: modes stay, the picture is lost (each
  // cell shows `left`, as if another program had written there).
  void Resize(Size size, char32_t left = U'#');

  const Shown& At(int x, int y) const { return cells_[static_cast<std::size_t>(y) * size_.Columns + x]; }
  Point Cursor() const { return {x_, y_}; }
  bool CursorVisible() const { return cursorVisible_; }
  // Blinking (xterm's ESC [ ? 12 h) or very visible (ESC [ 34 l, ESC [ ? 8 c).
  bool CursorVeryVisible() const { return cursorVeryVisible_; }
  int Scrolls() const { return scrolls_; }
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  void Print(char32_t c);
  void LineFeed();
  void InsertBlanks(int count);
  void Csi(std::string_view body, char final);
  void Sgr(const std::vector<int>& params);
  void Error(std::string what);
  Shown Erased() const { return {U' ', Rendition{-1, bce_ ? ink_.Background : -1}}; }
  Shown& Cell(int x, int y) { return cells_[static_cast<std::size_t>(y) * size_.Columns + x]; }

  Size size_;
  bool am_, xenl_, utf8_, bce_, feedReturns_;
  bool autowrap_ = true;
  bool insertMode_ = false;
  std::vector<Shown> cells_;
  int x_ = 0, y_ = 0;
  bool pendingWrap_ = false;
  Rendition ink_;
  bool g0Graphics_ = false, g1Graphics_ = false, shiftedOut_ = false;
  char32_t lastPrinted_ = 0;  // what ESC [ n b repeats; 0 after anything else
  bool cursorVisible_ = true;
  bool cursorVeryVisible_ = false;
  int scrolls_ = 0;
  std::vector<std::string> errors_;
};

}  // namespace textscreen
