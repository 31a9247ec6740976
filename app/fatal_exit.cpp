// SPDX-License-Identifier: BSD-2-Clause
#include "app/fatal_exit.h"

#include <cstdio>
#include <cstdlib>

namespace {
void (*restoreTerminal)() = nullptr;
}

void SetFatalExitRestore(void (*restore)()) { restoreTerminal = restore; }

void FatalExit(const std::string& message, const std::string& more) {
  if (restoreTerminal) restoreTerminal();
  std::fprintf(stderr, "\n%s\nProgram aborting\n%s", message.c_str(), more.c_str());
  std::fflush(stderr);
  std::exit(1);
}

void RunTimeError(int number, const std::string& what) {
  if (restoreTerminal) restoreTerminal();
  std::fprintf(stderr, "\nRuntime error %d: %s\n", number, what.c_str());
  std::fflush(stderr);
  std::exit(number);
}
