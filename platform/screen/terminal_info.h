// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Questions to the terminal description (terminfo), kept apart because
// its header defines macros with everyday names.

#include <string>

namespace textscreen {

enum class TerminalTypeFitness {
  Fit,
  Unknown,             // no description for $TERM
  NoCursorAddressing,  // it cannot move the cursor to a cell ("cup"), as "dumb"
};

// Whether the terminal type in $TERM can show a full screen; prints nothing.
TerminalTypeFitness CheckTerminalType();

// A string capability such as "rmcup", or empty when the terminal has none.
std::string Capability(const char* name);

// A boolean capability such as "km"; false when absent.
bool HasFlag(const char* name);

// A numeric capability such as "colors"; -1 when absent.
int NumberOf(const char* name);

}  // namespace textscreen
