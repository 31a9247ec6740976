// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Puts the terminal back the way the user had it, on every way out: normal
// exit, exit() from anywhere, every signal whose default action ends the
// process and crashes (restore, then die of the same signal, so that the
// parent sees the usual status), and Ctrl-Z (restore, stop, and on `fg`
// ask the screen to set itself up and redraw). Signal handlers only use
// async-signal-safe calls: write() and tcsetattr().

#include <string>

namespace textscreen::terminal_guard {

// What a signal handler reports to the screen through its wake-up pipe.
constexpr char kWakeResize = 'W';
constexpr char kWakeContinued = 'C';

// Remembers the terminal's line settings and installs the handlers and an
// atexit hook. `wakeFd` is the write end of a non-blocking pipe that the
// screen waits on. Call before the terminal library starts, so that it
// keeps our handlers.
void Arm(int wakeFd);

// Sets what restoring writes (mouse, paste and keypad modes off, cursor
// on, normal screen). Until this is called, restoring only resets the
// terminal's line settings.
void SetLeaveSequence(const std::string& leave);

// Restores now if armed and not yet restored; safe inside signal handlers.
void RestoreNow();

// Marks the terminal as taken over again (after a normal suspend/resume);
// the next RestoreNow() will restore again.
void MarkActive();

// Puts back what the signals did before Arm, after a normal shutdown.
void Disarm();

}  // namespace textscreen::terminal_guard
