// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/terminal_screen.h"

#include <fcntl.h>
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/os/system_info.h"
#include "platform/screen/terminal_capabilities.h"
#include "platform/screen/terminal_guard.h"
#include "platform/screen/terminal_info.h"
#include "platform/screen/terminal_keymap.h"

namespace textscreen {

namespace {

// Mouse: press and release (1000), movement while a button is held (1002),
// SGR coordinates so that columns past 223 work (1006). Bracketed paste
// (2004). Alt sent as an Esc prefix (1036), saved first and put back as it
// was: a terminal that sets the eighth bit for Alt sends Alt-s as Esc s.
constexpr const char* kModesOn = "\033[?1036s\033[?1036h\033[?1000h\033[?1002h\033[?1006h\033[?2004h";
constexpr const char* kModesOff = "\033[?2004l\033[?1006l\033[?1002l\033[?1000l\033[?1036r";

// After this many reads in a row that found nothing although the terminal
// said input was waiting, the terminal is taken to be gone.
constexpr int kMaxEmptyReads = 100;

// The most characters taken from the terminal before the events they make
// are handed out; the rest waits in the terminal's own buffer, so that a
// flood of input (an unbracketed paste) costs no memory here.
constexpr int kMaxCharsPerRead = 4096;

// While events are queued, the wake-up pipe is looked at again once this
// much time has passed since the last look, so that a resize or a continue
// goes before the rest of a backlog; a look costs a system call.
constexpr std::int64_t kWakeLookMs = 10;

// One write() for the whole string, more only when the terminal takes less.
void WriteAll(const std::string& s) {
  const char* p = s.data();
  std::size_t left = s.size();
  while (left > 0) {
    ssize_t n = write(STDOUT_FILENO, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

Size RealTerminalSize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) return {ws.ws_col, ws.ws_row};
  return {COLS, LINES};
}

bool NoColorRequested() {
  auto value = os::EnvironmentVariable("NO_COLOR");
  return value && !value->empty();
}

}  // namespace

std::unique_ptr<TerminalScreen> TerminalScreen::Open(std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string("cannot create a pipe: ") + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<TerminalScreen> screen(new TerminalScreen(fds[0], fds[1]));
  if (!screen->Start(error)) return nullptr;
  return screen;
}

TerminalScreen::TerminalScreen(int wakeRead, int wakeWrite)
    : Screen(kMinimumSize), speaker_(clock_, STDOUT_FILENO), wakeRead_(wakeRead), wakeWrite_(wakeWrite), decoder_({}) {}

bool TerminalScreen::Start(std::string& error) {
  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  const char* term = std::getenv("TERM");
  switch (CheckTerminalType()) {
    case TerminalTypeFitness::Fit: break;
    case TerminalTypeFitness::Unknown:
      error = std::string("unknown terminal type \"") + (term ? term : "") + "\" (check $TERM)";
      return false;
    case TerminalTypeFitness::NoCursorAddressing:
      error = std::string("terminal type \"") + (term ? term : "") +
              "\" cannot move the cursor, which a full screen needs (check $TERM)";
      return false;
  }

  // Our handlers first: ncurses then leaves those signals to us. The
  // library only decodes keys here; every byte of the picture is ours.
  terminal_guard::Arm(wakeWrite_);
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    terminal_guard::Disarm();
    error = "cannot start the terminal";
    return false;
  }

  // Keys are read from a pad of one cell: reading from a pad never makes
  // the library refresh the screen. Turning its keypad mode on sends what
  // the library has prepared (the alternate screen, keypad transmit).
  keyPad_ = newpad(1, 1);
  // The key table exists once keypad mode is on (SetUpModes). ncurses would
  // take mouse reports itself: they are decoded here instead.
  SetUpModes();
  haveProgramModes_ = tcgetattr(STDIN_FILENO, &programModes_) == 0;
  if (std::string mouse = Capability("kmous"); !mouse.empty()) define_key(mouse.c_str(), 0);
  decoder_ = InputDecoder(BuildTerminalKeyMap(), EscapeWindowFromSetting(os::EnvironmentVariable("ESCDELAY")),
                          HasFlag("km") ? MetaKey::EighthBit : MetaKey::EscPrefix);
  ChooseColors();
  // nonl() leaves line feeds alone on their way out (onlcr off): a line
  // feed then moves down and keeps the column, which cursor moves use.
  const bool feedsKeepColumn =
      haveProgramModes_ && !((programModes_.c_oflag & OPOST) && (programModes_.c_oflag & ONLCR));
  encoder_ = std::make_unique<FrameEncoder>(TerminalCapabilities::FromTerminfo(), depth_, utf8_,
                                            feedsKeepColumn ? LineFeed::KeepsColumn : LineFeed::MayReturnCarriage);
  // The alternate screen is cleared before it is left: a terminal that was
  // resized meanwhile (tmux) may keep rows of it below the shell's screen.
  const std::string leaveAlternate = Capability("rmcup");
  leaveModes_ = std::string(kModesOff) + Capability("sgr0") + (leaveAlternate.empty() ? "" : Capability("clear")) +
                Capability("cnorm") + Capability("rmkx") + leaveAlternate;
  terminal_guard::SetLeaveSequence(leaveModes_);
  enterModes_ = kModesOn;
  WriteAll(enterModes_);
  gpm_.Open();
  Resized();
  return true;
}

void TerminalScreen::SetUpModes() {
  raw();  // Ctrl-C and Ctrl-Z arrive as keys; Ctrl-Z is turned into a suspend here
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Meta mode first: keypad mode flushes what the library has to send, the
  // meta mode's string with it, so that nothing of the library's is left
  // waiting to go out at some later moment.
  meta(keyPad_, TRUE);
  keypad(keyPad_, TRUE);
  nodelay(keyPad_, TRUE);
  // ncurses only has to join what the terminal sends at once; the wait a
  // person needs after Esc is the decoder's.
  set_escdelay(InputDecoder::kSequenceTimeoutMs);
}

void TerminalScreen::ChooseColors() {
  int colors = NumberOf("colors");
  if (NoColorRequested()) {
    depth_ = ColorDepth::None;
    mode_ = VideoMode::BlackWhite;
  } else if (colors >= 16) {
    depth_ = ColorDepth::Sixteen;
    mode_ = VideoMode::Color;
  } else if (colors >= 8) {
    depth_ = ColorDepth::Eight;
    mode_ = VideoMode::Color;
  } else {
    depth_ = ColorDepth::None;
    mode_ = VideoMode::Monochrome;
  }
}

TerminalScreen::~TerminalScreen() { Restore(); }

// The guard's leave sequence does what the library's endwin would, without
// the library's idea of where the cursor is (it never drew).
void TerminalScreen::Restore() {
  static bool done = false;
  if (stdscr == nullptr || done) return;
  done = true;
  terminal_guard::RestoreNow();
  terminal_guard::Disarm();
}

// ---- Output ---------------------------------------------------------------

void TerminalScreen::SendFrame(const CellBuffer& cells, CursorState cursor) {
  cursor.Visible = cursor.Visible && cells.Contains(cursor.Where.X, cursor.Where.Y);
  frame_.clear();
  encoder_->Frame(cells, cursor, frame_);
  if (!frame_.empty()) WriteAll(frame_);
}

// A picture of the terminal's own size with a centred note, sent as any frame.
void TerminalScreen::DrawTooSmallNote() {
  CellBuffer note(terminalSize_);
  note.Fill({' ', kNoteAttr});
  std::string lines[] = {"Please make this window larger.",
                         "It needs at least " + std::to_string(kSmallestUsable.Columns) + " columns and " +
                             std::to_string(kSmallestUsable.Rows) + " rows;",
                         "it has " + std::to_string(terminalSize_.Columns) + " columns and " +
                             std::to_string(terminalSize_.Rows) + " rows."};
  int top = std::max(0, (terminalSize_.Rows - 3) / 2);
  for (int i = 0; i < 3 && top + i < terminalSize_.Rows; ++i) {
    int width = std::min<int>(static_cast<int>(lines[i].size()), terminalSize_.Columns);
    int left = std::max(0, (terminalSize_.Columns - width) / 2);
    for (int j = 0; j < width; ++j) note.At(left + j, top + i) = {static_cast<std::uint8_t>(lines[i][j]), kNoteAttr};
  }
  SendFrame(note, {});
}

void TerminalScreen::Flush() {
  // After a stop the terminal is the shell's until the news of the
  // continue is handled: take it back first. That queues a Resize, whose
  // repaint brings the frame, so none goes out now. The pipe is read only
  // when no look has covered it since the program last woke.
  if (WakeNewsMayWait() && HandleWake()) return;
  if (tooSmall_) return;  // the note stays until the window is large enough
  SendFrame(cells_, cursor_);
}

// ---- Input ----------------------------------------------------------------

void TerminalScreen::Decoded(const std::vector<DecodedInput>& decoded) {
  for (const DecodedInput& d : decoded) {
    switch (d.Type) {
      case DecodedInput::Kind::Key: queue_.push_back(InputEvent::KeyDown(d.Key.Code, d.Key.Shift)); break;
      case DecodedInput::Kind::Mouse: {
        std::vector<InputEvent> events;
        mouse_.Report(d.Mouse, clock_.MonotonicMs(), events);
        queue_.insert(queue_.end(), events.begin(), events.end());
        break;
      }
      case DecodedInput::Kind::Suspend: Suspend(); break;
      case DecodedInput::Kind::Redraw: Redraw(); break;
    }
  }
}

void TerminalScreen::ReadAvailableInput(bool terminalSaidReady) {
  std::vector<RawInput> raw;
  bool drained = false;
  while (static_cast<int>(raw.size()) < kMaxCharsPerRead) {
    wint_t ch = 0;
    int result = wget_wch(keyPad_, &ch);
    if (result == ERR) {  // the library's own buffer is empty now
      drained = true;
      break;
    }
    if (result == KEY_CODE_YES) {
      if (ch == KEY_RESIZE || ch == KEY_MOUSE) continue;
      raw.push_back(RawInput::OfKey(static_cast<int>(ch)));
    } else {
      raw.push_back(RawInput::OfChar(static_cast<char32_t>(ch)));
    }
  }
  libraryMayHoldInput_ = !drained;
  if (raw.empty()) {
    if (terminalSaidReady && ++emptyReads_ > kMaxEmptyReads) raise(SIGHUP);  // the terminal is gone
    return;
  }
  emptyReads_ = 0;
  // A character that came by itself was typed; one in a burst may be pasted.
  if (raw.size() == 1 && drained && raw[0].Type == RawInput::Kind::Char) raw[0].Alone = true;
  std::vector<DecodedInput> decoded;
  for (const RawInput& in : raw) decoder_.Feed(in, decoded);
  auto pending = decoder_.PendingTimeoutMs();
  sequenceDeadline_ = pending ? clock_.MonotonicMs() + *pending : -1;
  Decoded(decoded);
}

void TerminalScreen::ReadGpm() {
  std::vector<DecodedInput> decoded;
  std::vector<MouseReport> reports;
  gpm_.Read(reports);
  for (const MouseReport& r : reports) {
    DecodedInput d;
    d.Type = DecodedInput::Kind::Mouse;
    d.Mouse = r;
    decoded.push_back(d);
  }
  Decoded(decoded);
}

// Ctrl-L: everything sent again from our own picture, as if the terminal
// had lost it (another program may have written over it).
void TerminalScreen::Redraw() {
  encoder_->Invalidate();
  if (tooSmall_)
    DrawTooSmallNote();
  else
    SendFrame(cells_, cursor_);
}

void TerminalScreen::Suspend() {
  mouse_.Reset();
  gpm_.Close();  // the shell's turn at the console's mouse
  raise(SIGTSTP);  // the guard restores the terminal, stops, and wakes us on continue
  // Continued (or the stop was refused): set up again before anything else
  // happens, a timeout that fell due meanwhile included.
  HandleWake();
}

void TerminalScreen::Resized() {
  terminalSize_ = RealTerminalSize();
  tooSmall_ = terminalSize_.Columns < kSmallestUsable.Columns || terminalSize_.Rows < kSmallestUsable.Rows;
  cells_.Resize({std::max(terminalSize_.Columns, kSmallestUsable.Columns),
                 std::max(terminalSize_.Rows, kSmallestUsable.Rows)});
  encoder_->Invalidate();
  if (tooSmall_) DrawTooSmallNote();
}

bool TerminalScreen::HandleWake() {
  char what[64];
  bool resize = false, continued = false;
  lastWakeLookMs_ = clock_.MonotonicMs();
  for (;;) {
    ssize_t n = read(wakeRead_, what, sizeof what);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (what[i] == terminal_guard::kWakeResize) resize = true;
      if (what[i] == terminal_guard::kWakeContinued) continued = true;
    }
  }
  if (continued) {
    // The guard put the line settings back already after its own stop;
    // after a stop from elsewhere they may be the shell's.
    if (haveProgramModes_) tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes_);
    WriteAll(Capability("smcup") + Capability("smkx") + enterModes_);
    terminal_guard::MarkActive();
    mouse_.Reset();
    gpm_.Open();
  }
  if (resize || continued) {
    mouse_.Reset();  // a press may have ended outside the window meanwhile
    gpm_.Reset();
    Resized();
    // Before any queued key: the program must lay itself out anew first.
    if (queue_.empty() || queue_.front().Type != InputType::Resize) {
      InputEvent e;
      e.Type = InputType::Resize;
      queue_.push_front(e);
    }
  }
  return resize || continued;
}

bool TerminalScreen::WakeNewsMayWait() const { return clock_.MonotonicMs() - lastWakeLookMs_ >= kWakeLookMs; }

InputEvent TerminalScreen::WaitForInput(int timeoutMs) {
  std::int64_t deadline = timeoutMs < 0 ? -1 : clock_.MonotonicMs() + timeoutMs;
  bool terminalSaidReady = false;
  for (;;) {
    // News from the signal handlers first, then what is queued; the
    // terminal is read only when nothing is, and only as far as the library
    // may hold input or the terminal said it has some: when idle, nothing
    // but the poll below and the frame's write are system calls.
    if ((!queue_.empty() || libraryMayHoldInput_) && WakeNewsMayWait()) HandleWake();
    if (queue_.empty() && (libraryMayHoldInput_ || terminalSaidReady)) ReadAvailableInput(terminalSaidReady);
    terminalSaidReady = false;
    std::int64_t now = clock_.MonotonicMs();
    if (sequenceDeadline_ >= 0 && now >= sequenceDeadline_) {
      std::vector<DecodedInput> decoded;
      decoder_.Feed(RawInput::OfTimeout(), decoded);
      sequenceDeadline_ = -1;
      Decoded(decoded);
    }
    {
      std::vector<InputEvent> repeats;
      mouse_.Repeat(now, repeats);
      queue_.insert(queue_.end(), repeats.begin(), repeats.end());
    }
    if (!queue_.empty()) {
      InputEvent e = queue_.front();
      queue_.pop_front();
      return e;
    }
    if (deadline >= 0 && now >= deadline) return {};
    // What the library still holds (a chunk cut short, or a paste that
    // made no events) is read before any sleep: poll cannot see it.
    if (libraryMayHoldInput_) continue;

    // Sleep until input, a signal, the end of a sequence, a mouse repeat or the deadline.
    std::int64_t wakeAt = deadline;
    auto sooner = [&](std::int64_t t) {
      if (t >= 0 && (wakeAt < 0 || t < wakeAt)) wakeAt = t;
    };
    sooner(sequenceDeadline_);
    if (auto repeat = mouse_.NextRepeatAt()) sooner(*repeat);
    int waitMs = wakeAt < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(0, wakeAt - now));

    // GPM's descriptor is -1 when not connected, which poll leaves out.
    pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead_, POLLIN, 0}, {gpm_.Fd(), POLLIN, 0}};
    int ready = poll(fds, 3, waitMs);
    if (ready < 0) {  // a signal: its news is in the wake-up pipe
      HandleWake();
      continue;
    }
    lastWakeLookMs_ = clock_.MonotonicMs();
    if (fds[1].revents & POLLIN) HandleWake();
    if (fds[2].revents & POLLIN) ReadGpm();
    if (fds[2].revents & (POLLHUP | POLLERR | POLLNVAL)) gpm_.Close();
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) raise(SIGHUP);
    terminalSaidReady = (fds[0].revents & POLLIN) != 0;
  }
}

}  // namespace textscreen
