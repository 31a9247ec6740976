// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/terminal_capabilities.h"

// After the standard headers: term.h defines macros with everyday names.
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace textscreen {

namespace {

std::string StringCapability(const char* name) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return WithoutPadding(s);
}

bool FlagCapability(const char* name) { return tigetflag(name) > 0; }

int NumberCapability(const char* name) {
  int n = tigetnum(name);
  return n < 0 ? 0 : n;
}

}  // namespace

std::string WithoutPadding(const std::string& cap) {
  std::string out;
  out.reserve(cap.size());
  for (std::size_t i = 0; i < cap.size(); ++i) {
    if (cap[i] == '$' && i + 1 < cap.size() && cap[i + 1] == '<') {
      std::size_t end = cap.find('>', i + 2);
      if (end != std::string::npos) {
        i = end;
        continue;
      }
    }
    out += cap[i];
  }
  return out;
}

std::string ExpandCapability(const std::string& cap, int p1, int p2) {
  if (cap.empty()) return {};
  const char* s = tiparm(cap.c_str(), p1, p2);
  return s == nullptr ? std::string() : std::string(s);
}

TerminalCapabilities TerminalCapabilities::FromTerminfo() {
  TerminalCapabilities c;
  c.Cup = StringCapability("cup");
  c.Home = StringCapability("home");
  c.Clear = StringCapability("clear");
  c.Cr = StringCapability("cr");
  c.Cud1 = StringCapability("cud1");
  c.Cuf1 = StringCapability("cuf1");
  c.Cub1 = StringCapability("cub1");
  c.Cuf = StringCapability("cuf");
  c.Hpa = StringCapability("hpa");
  c.Sgr0 = StringCapability("sgr0");
  c.Bold = StringCapability("bold");
  c.Blink = StringCapability("blink");
  c.Smul = StringCapability("smul");
  c.Rev = StringCapability("rev");
  c.Setaf = StringCapability("setaf");
  c.Setab = StringCapability("setab");
  c.Rep = StringCapability("rep");
  c.Civis = StringCapability("civis");
  c.Cnorm = StringCapability("cnorm");
  c.Cvvis = StringCapability("cvvis");
  c.Smacs = StringCapability("smacs");
  c.Rmacs = StringCapability("rmacs");
  c.Acsc = StringCapability("acsc");
  c.Enacs = StringCapability("enacs");
  c.Smam = StringCapability("smam");
  c.Rmam = StringCapability("rmam");
  c.Ich1 = StringCapability("ich1");
  c.Ich = StringCapability("ich");
  c.Smir = StringCapability("smir");
  c.Rmir = StringCapability("rmir");
  c.Ech = StringCapability("ech");
  c.Am = FlagCapability("am");
  c.Xenl = FlagCapability("xenl");
  c.Bce = FlagCapability("bce");
  c.Colors = NumberCapability("colors");
  return c;
}

bool TerminalCapabilities::FromTerminfoEntry(const char* name, TerminalCapabilities& caps) {
  TERMINAL* before = cur_term;
  int status = 0;
  // The descriptor is only asked for the window size, which is not read here.
  if (setupterm(name, -1, &status) != OK) {
    set_curterm(before);
    return false;
  }
  caps = FromTerminfo();
  del_curterm(set_curterm(before));
  return true;
}

}  // namespace textscreen
