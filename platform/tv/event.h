// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// One event: a mouse action, a key, a command or a broadcast. The fields
// of the other kinds are simply left at rest.

#include <cstdint>

#include "platform/tv/geometry.h"
#include "platform/tv/views_constants.h"

struct TEvent {
  std::uint16_t What = evNothing;

  // Mouse events.
  TPoint Where;               // global (screen) coordinates
  std::uint8_t Buttons = 0;   // mbLeftButton, mbRightButton, mbMiddleButton
  bool Double = false;        // a double click
  int WheelDelta = 0;         // evMouseWheel: -1 away from the user, +1 towards

  // Key events.
  std::uint16_t KeyCode = 0;    // scan code in the high byte, character in the low byte
  std::uint8_t ShiftState = 0;  // also set for mouse events

  // Commands and broadcasts.
  std::uint16_t Command = 0;
  void* InfoPtr = nullptr;

  char CharCode() const { return static_cast<char>(KeyCode & 0xFF); }
  std::uint8_t ScanCode() const { return static_cast<std::uint8_t>(KeyCode >> 8); }
};
