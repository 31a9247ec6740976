// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// What a terminal description says about drawing: the strings, flags and
// numbers the frame encoder uses. Read from the loaded terminfo entry, or
// written out by hand in tests.

#include <string>

namespace textscreen {

struct TerminalCapabilities {
  // Strings as terminfo has them, padding ($<5>) removed; empty when the
  // terminal has none. Parameterised ones are filled in by ExpandCapability.
  std::string Cup;    // cursor to row %p1, column %p2 (from 0)
  std::string Home;   // cursor to the top left corner
  std::string Clear;  // clear the screen and put the cursor home
  std::string Cr;     // cursor to the start of the row
  std::string Cud1;   // cursor one row down
  std::string Cuf1;   // cursor one column right
  std::string Cub1;   // cursor one column left
  std::string Cuf;    // cursor %p1 columns right
  std::string Hpa;    // cursor to column %p1 of the row
  std::string Sgr0;   // all attributes and colours off
  std::string Bold;
  std::string Blink;
  std::string Smul;   // underline on
  std::string Rev;    // reverse video on
  std::string Setaf;  // foreground colour %p1
  std::string Setab;  // background colour %p1
  std::string Rep;    // character %p1 %p2 times
  std::string Civis;  // cursor hidden
  std::string Cnorm;  // cursor as usual
  std::string Cvvis;  // cursor very visible
  std::string Smacs;  // line-drawing characters on
  std::string Rmacs;  // line-drawing characters off
  std::string Acsc;   // pairs: line-drawing class (VT100 letter), character that shows it
  std::string Enacs;  // makes Smacs work
  std::string Smam;   // automatic margins on
  std::string Rmam;   // automatic margins off
  std::string Ich1;   // insert one blank character
  std::string Ich;    // insert %p1 blank characters
  std::string Smir;   // insert mode on
  std::string Rmir;   // insert mode off
  std::string Ech;    // erase %p1 characters from the cursor on, the cursor staying
  bool Am = false;    // writing the last column moves to the next row
  bool Xenl = false;  // ... only when the next character comes
  bool Bce = false;   // erasing fills with the current background colour
  int Colors = 0;

  // The terminal description loaded now (setupterm or newterm).
  static TerminalCapabilities FromTerminfo();
  // The description of terminal type `name` (xterm-256color, linux ...),
  // leaving the loaded one as it was; false if the type is unknown.
  static bool FromTerminfoEntry(const char* name, TerminalCapabilities& caps);
};

// `cap` with its parameters filled in, as terminfo's tiparm does it.
std::string ExpandCapability(const std::string& cap, int p1, int p2 = 0);

// `cap` without terminfo padding ($<5>, $<2*/>): delays that no terminal
// of today needs, and that would otherwise reach the terminal as text.
std::string WithoutPadding(const std::string& cap);

}  // namespace textscreen
