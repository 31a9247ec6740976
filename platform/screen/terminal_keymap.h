// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// What the key numbers of ncurses mean for the terminal now in use,
// including the extended keys (Ctrl-PgDn is "kNXT5") whose numbers are
// only made at run time.

#include "platform/screen/input_decoder.h"

namespace textscreen {

// Call after the terminal library has started.
TerminalKeyMap BuildTerminalKeyMap();

}  // namespace textscreen
