// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/terminal_guard.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace textscreen::terminal_guard {

namespace {

// Signals whose default action ends the process. The first are taken over
// whatever handles them when the guard is armed (a sanitizer's SIGSEGV,
// SIGBUS and SIGFPE handlers among them); the others only where nobody
// has a use for them yet: a signal someone ignores, or catches (a
// profiler's SIGPROF, a library's real-time signal), is left to them. The
// real-time signals are the ones the C library leaves to programs
// (SIGRTMIN..SIGRTMAX); SIGKILL and SIGSTOP cannot be caught.
constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kOtherEndingSignals[] = {
    SIGTRAP, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// One more than the highest signal number.
#ifdef _NSIG
constexpr int kSignalLimit = _NSIG;
#else
constexpr int kSignalLimit = 65;
#endif

// Written by the main thread before the handlers can need them.
char leaveSequence[512];
std::size_t leaveLength = 0;
termios shellModes{};
bool haveShellModes = false;
int wakeWriteFd = -1;
bool armed = false;
bool atexitRegistered = false;
volatile std::sig_atomic_t restored = 1;
// What each signal did before the guard took it, for Disarm to put back.
struct sigaction previous[kSignalLimit];
bool taken[kSignalLimit] = {};

void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

void Wake(char what) {
  if (wakeWriteFd >= 0) {
    ssize_t ignored = write(wakeWriteFd, &what, 1);
    (void)ignored;
  }
}

void OnFatalSignal(int sig) {
  RestoreNow();
  std::signal(sig, SIG_DFL);
  raise(sig);
}

void OnStop(int) {
  int savedErrno = errno;
  termios programModes{};
  bool haveProgramModes = tcgetattr(STDIN_FILENO, &programModes) == 0;
  RestoreNow();
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &mask, nullptr);
  raise(SIGTSTP);
  // Continued: the screen sets up its modes again and redraws.
  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
  if (haveProgramModes) tcsetattr(STDIN_FILENO, TCSANOW, &programModes);
  restored = 0;
  Wake(kWakeContinued);
  errno = savedErrno;
}

void OnResize(int) {
  int savedErrno = errno;
  Wake(kWakeResize);
  errno = savedErrno;
}

void OnContinue(int) {
  int savedErrno = errno;
  Wake(kWakeContinued);
  errno = savedErrno;
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(sig, &sa, nullptr);
}

// Takes `sig` over for restoring and dying, remembering what it did
// before; with `onlyIfDefault`, only when it still has its default action.
void TakeFatal(int sig, bool onlyIfDefault) {
  if (sig <= 0 || sig >= kSignalLimit || taken[sig]) return;
  struct sigaction before {};
  if (sigaction(sig, nullptr, &before) != 0) return;
  if (onlyIfDefault && ((before.sa_flags & SA_SIGINFO) != 0 || before.sa_handler != SIG_DFL)) return;
  struct sigaction sa {};
  sa.sa_handler = OnFatalSignal;
  // Nothing else interrupts the restoring; the signal raised again waits
  // for the handler to return and then ends the process.
  sigfillset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  if (sigaction(sig, &sa, nullptr) != 0) return;
  previous[sig] = before;
  taken[sig] = true;
}

void RestoreAtExit() { RestoreNow(); }

}  // namespace

void Arm(int wakeFd) {
  wakeWriteFd = wakeFd;
  haveShellModes = tcgetattr(STDIN_FILENO, &shellModes) == 0;
  leaveLength = 0;
  for (int sig : kFatalSignals) TakeFatal(sig, false);
  for (int sig : kOtherEndingSignals) TakeFatal(sig, true);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) TakeFatal(sig, true);
  Install(SIGTSTP, OnStop);
  Install(SIGWINCH, OnResize);
  Install(SIGCONT, OnContinue);
  if (!atexitRegistered) {
    std::atexit(RestoreAtExit);
    atexitRegistered = true;
  }
  armed = true;
  restored = 0;
}

void SetLeaveSequence(const std::string& leave) {
  leaveLength = std::min(leave.size(), sizeof leaveSequence);
  std::memcpy(leaveSequence, leave.data(), leaveLength);
}

void RestoreNow() {
  if (!armed || restored) return;
  restored = 1;
  WriteAll(STDOUT_FILENO, leaveSequence, leaveLength);
  if (haveShellModes) tcsetattr(STDIN_FILENO, TCSADRAIN, &shellModes);
}

void MarkActive() { restored = 0; }

void Disarm() {
  if (!armed) return;
  for (int sig = 1; sig < kSignalLimit; ++sig) {
    if (!taken[sig]) continue;
    sigaction(sig, &previous[sig], nullptr);
    taken[sig] = false;
  }
  std::signal(SIGTSTP, SIG_DFL);
  std::signal(SIGWINCH, SIG_DFL);
  std::signal(SIGCONT, SIG_DFL);
  armed = false;
  restored = 1;
  wakeWriteFd = -1;
}

}  // namespace textscreen::terminal_guard
