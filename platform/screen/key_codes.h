// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Building key codes from what a terminal sends: characters, named keys and
// modifier combinations, mapped to the PC keyboard's codes.

#include <cstdint>
#include <optional>

#include "platform/screen/input_event.h"

namespace textscreen {

enum class NamedKey {
  Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Tab, Enter, Back, Esc,
};

// The key for a code-page-437 character typed without Alt: printable
// characters carry the US keyboard's scan code, control characters their
// Ctrl-letter code (Tab, Enter and Backspace as themselves).
KeyStroke KeyForChar(std::uint8_t ch);

// The key for Alt held with an ASCII character: letters, digits, '-', '=',
// space. Nothing for characters that have no Alt code.
std::optional<KeyStroke> AltKeyForChar(char ch);

// A named key with modifiers (shift-state bits): Ctrl-PgDn, Shift-F1,
// Alt-Left and so on. Shift alone keeps the plain code (with the shift bit
// set), except where the keyboard has a code of its own (Shift-Tab,
// Shift-Ins, Shift-Del, Shift-F1..F12).
KeyStroke ModifiedKey(NamedKey key, std::uint8_t shift);

// The key that Esc followed by a digit stands for: 1-9 give F1-F9, 0 gives F10.
std::optional<std::uint16_t> FunctionKeyForDigit(char digit);

}  // namespace textscreen
