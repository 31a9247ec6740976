// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/terminal_info.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <unistd.h>

namespace textscreen {

namespace {

bool Present(const char* s) { return s != nullptr && s != reinterpret_cast<const char*>(-1); }

}  // namespace

TerminalTypeFitness CheckTerminalType() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return TerminalTypeFitness::Unknown;
  bool addressable = Present(tigetstr("cup"));
  del_curterm(cur_term);
  cur_term = nullptr;
  return addressable ? TerminalTypeFitness::Fit : TerminalTypeFitness::NoCursorAddressing;
}

std::string Capability(const char* name) {
  char* s = tigetstr(name);
  if (!Present(s)) return {};
  return s;
}

bool HasFlag(const char* name) { return tigetflag(name) > 0; }

int NumberOf(const char* name) {
  int n = tigetnum(name);
  return n >= 0 ? n : -1;
}

}  // namespace textscreen
