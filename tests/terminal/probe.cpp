// SPDX-License-Identifier: BSD-2-Clause
// The terminal probe: shows a chart of all 256 code-page-437 characters and
// the 16 colours, and logs every key, mouse and resize event it decodes.
// With --bench it logs nothing: "." changes one cell and "f" every cell,
// for measuring what the backend sends. With --log FILE it also appends
// each line of its log to FILE as it happens, flushed at once, beginning
// with "start WxH" once the terminal is set up: a test that cannot read the
// screen (a terminal emulator under X) reads that file instead. Ctrl-Q
// quits; Ctrl-G sounds a tone and logs how long it took; Ctrl-F takes the
// fatal way out (terminal restored, message on stderr, status 1); Ctrl-A
// aborts (a crash).

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "platform/screen/keys.h"
#include "platform/screen/terminal_screen.h"
#include "tests/terminal/key_names.h"

namespace {

using textscreen::Cell;
using textscreen::CellBuffer;
using textscreen::InputEvent;
using textscreen::InputType;

void Put(CellBuffer& cells, int x, int y, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size() && cells.Contains(x + static_cast<int>(i), y); ++i)
    cells.At(x + static_cast<int>(i), y) = {static_cast<std::uint8_t>(text[i]), attr};
}

void PutLine(CellBuffer& cells, int y, const std::string& text, std::uint8_t attr) {
  for (int x = 0; x < cells.GetSize().Columns; ++x) cells.At(x, y) = {' ', attr};
  Put(cells, 0, y, text, attr);
}

std::string Describe(const InputEvent& e) {
  char buf[96];
  auto mouse = [&](const char* what) {
    std::snprintf(buf, sizeof buf, "mouse %s x=%d y=%d buttons=%d double=%d shift=%02X", what, e.Where.X, e.Where.Y,
                  e.Buttons, e.DoubleClick ? 1 : 0, e.Key.Shift);
    return std::string(buf);
  };
  switch (e.Type) {
    case InputType::KeyDown:
      std::snprintf(buf, sizeof buf, "key %s code=%04X shift=%02X", KeyName(e.Key.Code).c_str(), e.Key.Code,
                    e.Key.Shift);
      return buf;
    case InputType::MouseDown: return mouse("down");
    case InputType::MouseUp: return mouse("up");
    case InputType::MouseMove: return mouse("move");
    case InputType::MouseAuto: return mouse("auto");
    case InputType::MouseWheel:
      std::snprintf(buf, sizeof buf, "mouse wheel %+d x=%d y=%d", e.WheelDelta, e.Where.X, e.Where.Y);
      return buf;
    case InputType::Resize: return "resize";
    case InputType::Nothing: break;
  }
  return "nothing";
}

class Probe {
 public:
  Probe(textscreen::TerminalScreen& s, bool bench, std::FILE* logFile)
      : screen_(s), bench_(bench), logFile_(logFile) {}

  int Run() {
    DrawAll();
    screen_.Flush();
    Append("start " + SizeText());
    for (;;) {
      screen_.Flush();
      InputEvent e = screen_.WaitForInput(-1);
      if (e.Type == InputType::KeyDown && e.Key.Code == kbCtrlQ) return 0;
      if (e.Type == InputType::KeyDown && e.Key.Code == kbCtrlF) FatalExit();
      if (e.Type == InputType::KeyDown && e.Key.Code == kbCtrlA) std::abort();
      ++events_;
      if (bench_) {
        Bench(e);
        continue;
      }
      Log(e.Type == InputType::Resize ? "resize " + SizeText() : Describe(e));
      if (e.Type == InputType::KeyDown && e.Key.Code == kbCtrlG) Log(Beep());
      if (e.Type == InputType::Resize) DrawAll();
      DrawLog();
      DrawStatus();
    }
  }

 private:
  std::string SizeText() const {
    return std::to_string(screen_.GetSize().Columns) + "x" + std::to_string(screen_.GetSize().Rows);
  }

  [[noreturn]] static void FatalExit() {
    textscreen::TerminalScreen::Restore();
    std::fputs("\ntamso-probe: fatal exit on request\nProgram aborting\n", stderr);
    std::exit(1);
  }

  std::string Beep() {
    auto& clock = screen_.GetClock();
    auto start = clock.MonotonicMs();
    screen_.GetSpeaker().Sound(880);
    screen_.GetSpeaker().Delay(150);
    screen_.GetSpeaker().NoSound();
    return "beep 880 Hz 150 ms took " + std::to_string(clock.MonotonicMs() - start) + " ms";
  }

  void DrawAll() {
    CellBuffer& cells = screen_.Cells();
    cells.Fill({' ', 0x07});
    PutLine(cells, 0, " tamso terminal probe                                   Ctrl-Q quits", 0x70);
    Put(cells, 0, 1, "colours:", 0x07);
    for (int c = 0; c < 16; ++c) cells.At(9 + c, 1) = {static_cast<std::uint8_t>("0123456789ABCDEF"[c]), static_cast<std::uint8_t>(c)};
    for (int b = 0; b < 8; ++b) cells.At(27 + b, 1) = {' ', static_cast<std::uint8_t>(b << 4)};
    Put(cells, 36, 1, "blink", 0x87);
    Put(cells, 0, 2, "    0 1 2 3 4 5 6 7 8 9 A B C D E F", 0x0E);
    for (int row = 0; row < 16; ++row) {
      char label[4];
      std::snprintf(label, sizeof label, "%X_", row);
      Put(cells, 0, 3 + row, label, 0x0E);
      for (int col = 0; col < 16; ++col) cells.At(4 + col * 2, 3 + row) = {static_cast<std::uint8_t>(row * 16 + col), 0x07};
    }
    Put(cells, 40, 3, "Box: \xC9\xCD\xCB\xCD\xBB \xDA\xC4\xC2\xC4\xBF", 0x1F);
    Put(cells, 40, 4, "     \xC8\xCD\xCA\xCD\xBC \xC0\xC4\xC1\xC4\xD9", 0x1F);
    DrawLog();
    DrawStatus();
  }

  void Log(const std::string& line) {
    Append(line);
    log_.push_back(line);
    while (log_.size() > 4) log_.pop_front();
  }

  // One line to the log file, whole and at once, for a reader that waits for it.
  void Append(const std::string& line) {
    if (!logFile_) return;
    std::fputs((line + "\n").c_str(), logFile_);
    std::fflush(logFile_);
  }

  void DrawLog() {
    for (int i = 0; i < 4; ++i)
      PutLine(screen_.Cells(), 20 + i, i < static_cast<int>(log_.size()) ? log_[static_cast<std::size_t>(i)] : "", 0x07);
  }

  void DrawStatus() {
    const char* depth = "none";
    if (screen_.GetColorDepth() == textscreen::ColorDepth::Eight) depth = "8";
    if (screen_.GetColorDepth() == textscreen::ColorDepth::Sixteen) depth = "16";
    std::string status = "size " + SizeText() + "  mode " + std::to_string(static_cast<int>(screen_.GetVideoMode())) +
                         "  colours " + depth + "  utf8 " + (screen_.Utf8() ? "yes" : "no") + "  events " +
                         std::to_string(events_);
    PutLine(screen_.Cells(), screen_.GetSize().Rows - 1, status, 0x30);
  }

  void Bench(const InputEvent& e) {
    CellBuffer& cells = screen_.Cells();
    if (e.Type == InputType::Resize) {
      DrawAll();
    } else if (e.Type == InputType::KeyDown && (e.Key.Code & 0xFF) == '.') {
      Cell& c = cells.At(40, 12);
      c.Char = c.Char == '*' ? '+' : '*';
    } else if (e.Type == InputType::KeyDown && (e.Key.Code & 0xFF) == 'f') {
      flip_ = !flip_;
      cells.Fill(flip_ ? Cell{'A', 0x1F} : Cell{'B', 0x2E});
    }
  }

  textscreen::TerminalScreen& screen_;
  bool bench_;
  std::FILE* logFile_;
  std::deque<std::string> log_;
  int events_ = 0;
  bool flip_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  bool bench = false;
  const char* logName = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--bench") == 0) {
      bench = true;
    } else if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
      logName = argv[++i];
    } else {
      std::fprintf(stderr, "usage: tamso-probe [--bench] [--log FILE]\n");
      return 2;
    }
  }
  std::FILE* logFile = nullptr;
  if (logName && !(logFile = std::fopen(logName, "a"))) {
    std::fprintf(stderr, "tamso-probe: cannot open %s: %s\n", logName, std::strerror(errno));
    return 2;
  }
  std::string error;
  auto terminal = textscreen::TerminalScreen::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "tamso-probe: %s\n", error.c_str());
    return 2;
  }
  return Probe(*terminal, bench, logFile).Run();
}
