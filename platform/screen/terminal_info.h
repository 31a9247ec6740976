// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Questions to the terminal description (terminfo), kept apart because
// its header defines macros with everyday names.

#include <string>

namespace textscreen {

// Whether the terminal type in $TERM is known; prints nothing.
bool TerminalTypeKnown();

// A string capability such as "rmcup", or empty when the terminal has none.
std::string Capability(const char* name);

}  // namespace textscreen
