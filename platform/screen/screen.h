// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The text screen, keyboard, mouse, speaker and clock as one device. The
// windowing layer draws into Cells(), places the cursor, calls Flush() to
// show the result, and waits for input with WaitForInput(). Two backends:
// the terminal (terminal_screen.h) and an in-memory one for tests
// (headless_screen.h).

#include "platform/os/clock.h"
#include "platform/screen/cell.h"
#include "platform/screen/input_event.h"
#include "platform/screen/speaker.h"

namespace textscreen {

// The display's video mode, as a PC BIOS numbers them.
enum class VideoMode : int {
  BlackWhite = 2,  // 80-column text, shades of grey
  Color = 3,       // 80-column text, 16 colours
  Monochrome = 7,  // 80-column text on a monochrome adapter
};

struct CursorState {
  Point Where;
  bool Visible = false;
  bool Block = false;  // a full block (insert mode) rather than an underline

  friend bool operator==(const CursorState&, const CursorState&) = default;
};

class Screen {
 public:
  // The smallest screen the program is laid out for.
  static constexpr Size kMinimumSize{80, 25};
  // The smallest it works on: a row short of the layout, which the windows
  // taller than the desktop then fit into (most terminals open at 80x24).
  static constexpr Size kSmallestUsable{80, 24};

  virtual ~Screen() = default;

  // The picture to show. Its size changes only when WaitForInput() has
  // returned a Resize event; then everything must be drawn again.
  CellBuffer& Cells() { return cells_; }
  const CellBuffer& Cells() const { return cells_; }
  Size GetSize() const { return cells_.GetSize(); }

  void SetCursor(CursorState cursor) { cursor_ = cursor; }
  CursorState Cursor() const { return cursor_; }

  // Shows the cells and the cursor; only what changed is sent.
  virtual void Flush() = 0;

  // Waits until input arrives or `timeoutMs` passes (negative: no limit)
  // and returns it; Nothing on timeout. Never spins.
  virtual InputEvent WaitForInput(int timeoutMs) = 0;

  virtual VideoMode GetVideoMode() const = 0;
  virtual Speaker& GetSpeaker() = 0;
  virtual os::Clock& GetClock() = 0;

 protected:
  explicit Screen(Size size) : cells_(size) {}

  CellBuffer cells_;
  CursorState cursor_;
};

}  // namespace textscreen
