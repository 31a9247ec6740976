// SPDX-License-Identifier: BSD-2-Clause
#include "tests/terminal/key_names.h"

#include <cstdio>
#include <map>

#include "platform/screen/keys.h"

std::string KeyName(std::uint16_t code) {
  static const std::map<std::uint16_t, const char*> names = {
      {kbEsc, "Esc"}, {kbEnter, "Enter"}, {kbCtrlEnter, "Ctrl-Enter"}, {kbTab, "Tab"},
      {kbShiftTab, "Shift-Tab"}, {kbBack, "Back"}, {kbCtrlBack, "Ctrl-Back"},
      {kbUp, "Up"}, {kbDown, "Down"}, {kbLeft, "Left"}, {kbRight, "Right"},
      {kbHome, "Home"}, {kbEnd, "End"}, {kbPgUp, "PgUp"}, {kbPgDn, "PgDn"},
      {kbIns, "Ins"}, {kbDel, "Del"}, {kbShiftIns, "Shift-Ins"}, {kbShiftDel, "Shift-Del"},
      {kbCtrlIns, "Ctrl-Ins"}, {kbCtrlDel, "Ctrl-Del"},
      {kbCtrlPgUp, "Ctrl-PgUp"}, {kbCtrlPgDn, "Ctrl-PgDn"}, {kbCtrlHome, "Ctrl-Home"},
      {kbCtrlEnd, "Ctrl-End"}, {kbCtrlLeft, "Ctrl-Left"}, {kbCtrlRight, "Ctrl-Right"},
      {kbCtrlUp, "Ctrl-Up"}, {kbCtrlDown, "Ctrl-Down"},
      {kbAltUp, "Alt-Up"}, {kbAltDown, "Alt-Down"}, {kbAltLeft, "Alt-Left"}, {kbAltRight, "Alt-Right"},
      {kbF11, "F11"}, {kbF12, "F12"}, {kbAltSpace, "Alt-Space"},
      {kbAlt0, "Alt-0"}, {kbAltMinus, "Alt-Minus"}, {kbAltEqual, "Alt-Equal"},
  };
  if (auto it = names.find(code); it != names.end()) return it->second;

  char buf[32];
  int scan = code >> 8, ch = code & 0xFF;
  auto fkey = [&](std::uint16_t first, const char* prefix) {
    int n = (code - first) / 0x100 + 1;
    if (ch == 0 && code >= first && n <= 10) {
      std::snprintf(buf, sizeof buf, "%sF%d", prefix, n);
      return true;
    }
    return false;
  };
  if (fkey(kbF1, "") || fkey(kbShiftF1, "Shift-") || fkey(kbCtrlF1, "Ctrl-") || fkey(kbAltF1, "Alt-")) return buf;
  if (ch == 0 && code >= kbAlt1 && code <= kbAlt9) {
    std::snprintf(buf, sizeof buf, "Alt-%d", (code - kbAlt1) / 0x100 + 1);
    return buf;
  }
  if (ch == 0) {
    static const char* altRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const int altFirst[] = {0x10, 0x1E, 0x2C};
    for (int r = 0; r < 3; ++r) {
      int i = scan - altFirst[r];
      if (i >= 0 && i < static_cast<int>(std::char_traits<char>::length(altRows[r]))) {
        std::snprintf(buf, sizeof buf, "Alt-%c", altRows[r][i]);
        return buf;
      }
    }
  }
  if (ch >= 1 && ch <= 26 && scan != 0) {
    std::snprintf(buf, sizeof buf, "Ctrl-%c", 'A' + ch - 1);
    return buf;
  }
  if (ch >= 32 && ch < 127) {
    std::snprintf(buf, sizeof buf, "char '%c'", ch);
    return buf;
  }
  if (ch >= 128) {
    std::snprintf(buf, sizeof buf, "char %02X", ch);
    return buf;
  }
  return "key";
}
