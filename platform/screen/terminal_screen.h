// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The screen on a real terminal: the alternate screen, code-page-437
// glyphs, PC colours, keys, mouse, resize, suspend, and a terminal that is
// put back as it was on every way out. ncursesw only decodes keys; every
// frame is made by the frame encoder and goes out in one write.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <termios.h>

#include "platform/os/clock.h"
#include "platform/screen/frame_encoder.h"
#include "platform/screen/gpm_mouse.h"
#include "platform/screen/input_decoder.h"
#include "platform/screen/mouse_tracker.h"
#include "platform/screen/screen.h"
#include "platform/screen/system_speaker.h"
#include "platform/screen/terminal_style.h"

typedef struct _win_st WINDOW;

namespace textscreen {

class TerminalScreen final : public Screen {
 public:
  // Takes over the terminal. On failure (standard input or output not a
  // terminal, unknown terminal type) returns null and sets `error` to one
  // line for the user.
  static std::unique_ptr<TerminalScreen> Open(std::string& error);
  ~TerminalScreen() override;

  void Flush() override;
  InputEvent WaitForInput(int timeoutMs) override;
  VideoMode GetVideoMode() const override { return mode_; }
  Speaker& GetSpeaker() override { return speaker_; }
  void SetSoundMode(SoundMode mode) { speaker_.SetMode(mode); }
  os::Clock& GetClock() override { return clock_; }

  ColorDepth GetColorDepth() const { return depth_; }
  bool Utf8() const { return utf8_; }

  // Puts the terminal back for good (also done by the destructor); for a
  // message that must stay readable on the normal screen.
  static void Restore();

 private:
  TerminalScreen(int wakeRead, int wakeWrite);
  bool Start(std::string& error);
  void SetUpModes();
  // Colour depth and video mode from NO_COLOR and the description's colours.
  void ChooseColors();

  // Takes at most a bounded chunk of what the terminal sent through the
  // library's key decoding and the decoder into the queue.
  void ReadAvailableInput(bool terminalSaidReady);
  void ReadGpm();
  void Decoded(const std::vector<DecodedInput>& decoded);
  // Reads the signal handlers' news from the wake-up pipe without waiting:
  // after a continue the terminal is set up again; after either a resize
  // or a continue a Resize event is queued. Whether there was news.
  bool HandleWake();
  // Whether news may be waiting that no look at the pipe has seen: the last
  // look (a read, or a poll that covered it) was a while ago.
  bool WakeNewsMayWait() const;
  void Resized();
  void Suspend();
  void Redraw();

  // Sends what makes the terminal show `cells`, in one write.
  void SendFrame(const CellBuffer& cells, CursorState cursor);
  void DrawTooSmallNote();

  // The note in grey on black, the colours most terminals start with.
  static constexpr std::uint8_t kNoteAttr = 0x07;

  os::SystemClock clock_;
  SystemSpeaker speaker_;
  VideoMode mode_ = VideoMode::Color;
  ColorDepth depth_ = ColorDepth::Sixteen;
  bool utf8_ = true;

  int wakeRead_;
  int wakeWrite_;
  std::string enterModes_;  // mouse and paste modes, written after the library's own set-up
  std::string leaveModes_;

  std::unique_ptr<FrameEncoder> encoder_;  // knows what the terminal shows
  std::string frame_;                      // the bytes of one frame, kept for its capacity
  termios programModes_{};                 // raw line settings, set again on a continue
  bool haveProgramModes_ = false;
  bool tooSmall_ = false;
  Size terminalSize_;

  WINDOW* keyPad_ = nullptr;  // what keys are read through; never shown
  bool libraryMayHoldInput_ = true;  // until a read finds its buffer empty
  std::int64_t lastWakeLookMs_ = 0;
  InputDecoder decoder_;
  std::int64_t sequenceDeadline_ = -1;
  MouseTracker mouse_;
  GpmMouse gpm_;  // the Linux console's mouse, when the gpm daemon runs
  std::deque<InputEvent> queue_;
  int emptyReads_ = 0;
};

}  // namespace textscreen
