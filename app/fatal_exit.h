// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The one fatal way out of start-up: the terminal is put back, an empty
// line, the message and "Program aborting" are written on standard error,
// then any further lines that say more, and the program ends with status 1.

#include <string>

// What puts the terminal back; set by main once the screen is open.
void SetFatalExitRestore(void (*restore)());

[[noreturn]] void FatalExit(const std::string& message, const std::string& more = {});

// A failed file operation under the run-time check: like FatalExit, with
// its own words and the error's number as exit status.
[[noreturn]] void RunTimeError(int number, const std::string& what);
