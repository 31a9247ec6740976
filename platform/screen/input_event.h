// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// One unit of input as the screen layer delivers it: a key with its shift
// state, a mouse action, or the news that the screen changed size.

#include <cstdint>

#include "platform/screen/cell.h"

namespace textscreen {

enum class InputType {
  Nothing,     // the wait timed out
  KeyDown,
  MouseDown,
  MouseUp,
  MouseMove,   // the mouse moved to another cell (while a button is held)
  MouseAuto,   // a button is still held: repeats for scroll bars
  MouseWheel,
  Resize,      // the screen may have a new size; everything must be redrawn
};

struct KeyStroke {
  std::uint16_t Code = 0;
  std::uint8_t Shift = 0;

  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

struct InputEvent {
  InputType Type = InputType::Nothing;
  KeyStroke Key;              // KeyDown; Key.Shift also for mouse events
  Point Where;                // mouse events: the cell, 0-based
  std::uint8_t Buttons = 0;   // mouse events: buttons held after the event
  bool DoubleClick = false;   // MouseDown: second press of a button on the same cell in time
  int WheelDelta = 0;         // MouseWheel: -1 away from the user, +1 towards

  static InputEvent KeyDown(std::uint16_t code, std::uint8_t shift = 0) {
    InputEvent e;
    e.Type = InputType::KeyDown;
    e.Key = {code, shift};
    return e;
  }
};

}  // namespace textscreen
