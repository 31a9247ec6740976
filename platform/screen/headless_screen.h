// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// A screen in memory, for tests: scripted input, a clock that moves only
// when waited on, and a speaker that records its tones. What the program
// has flushed can be read back as text and attributes.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/clock.h"
#include "platform/screen/screen.h"

namespace textscreen {

struct Tone {
  int Hz = 0;
  std::int64_t StartMs = 0;
  std::int64_t DurationMs = 0;

  friend bool operator==(const Tone&, const Tone&) = default;
};

// A speaker that plays nothing and remembers every tone with its length
// on the given clock; Delay advances that clock.
class RecordingSpeaker final : public Speaker {
 public:
  explicit RecordingSpeaker(os::ManualClock& clock) : clock_(clock) {}
  void Sound(int hz) override;
  void NoSound() override;
  void Delay(int ms) override { clock_.Advance(ms); }
  void Attention() override { attentionsAt_.push_back(clock_.MonotonicMs()); }

  const std::vector<Tone>& Tones() const { return tones_; }
  // When each Attention came, on the clock.
  const std::vector<std::int64_t>& Attentions() const { return attentionsAt_; }
  void Clear() {
    tones_.clear();
    attentionsAt_.clear();
  }

 private:
  os::ManualClock& clock_;
  int playingHz_ = 0;
  std::int64_t startedAt_ = 0;
  std::vector<Tone> tones_;
  std::vector<std::int64_t> attentionsAt_;
};

class HeadlessScreen final : public Screen {
 public:
  explicit HeadlessScreen(Size size = kMinimumSize, VideoMode mode = VideoMode::Color);

  // Screen
  void Flush() override;
  InputEvent WaitForInput(int timeoutMs) override;
  VideoMode GetVideoMode() const override { return mode_; }
  Speaker& GetSpeaker() override { return speaker_; }
  os::Clock& GetClock() override { return clock_; }

  // Scripting input.
  void PushEvent(const InputEvent& e) { input_.push_back(e); }
  void PushKey(std::uint16_t code, std::uint8_t shift = 0);
  // Types UTF-8 text, one key per character (code-page-437 characters and
  // control characters such as "\r" for Enter; others are dropped).
  void PushText(std::string_view utf8);
  void PushMouse(InputType type, Point where, std::uint8_t buttons = 1, bool doubleClick = false);
  // A left-button press and release on one cell.
  void PushClick(Point where, bool doubleClick = false);
  // The terminal changes size: takes effect, with a Resize event, when the
  // program next waits for input.
  void PushResize(Size size);
  std::size_t PendingInput() const { return input_.size(); }
  // Called when the program waits and no scripted input is left; it may
  // push more.
  void OnInputExhausted(std::function<void()> hook) { exhausted_ = std::move(hook); }

  // Reading what was last flushed.
  std::string RowText(int y) const;   // UTF-8, trailing blanks kept
  std::string RowBytes(int y) const;  // code-page-437 bytes
  std::uint8_t AttrAt(int x, int y) const { return shown_.At(x, y).Attr; }
  const CellBuffer& Shown() const { return shown_; }
  CursorState ShownCursor() const { return shownCursor_; }
  int FlushCount() const { return flushes_; }

  os::ManualClock& Clock() { return clock_; }
  RecordingSpeaker& Recorder() { return speaker_; }

 private:
  VideoMode mode_;
  CellBuffer shown_;
  CursorState shownCursor_;
  int flushes_ = 0;
  std::deque<InputEvent> input_;
  std::deque<Size> resizes_;
  std::function<void()> exhausted_;
  int starvedWaits_ = 0;
  os::ManualClock clock_;
  RecordingSpeaker speaker_{clock_};
};

}  // namespace textscreen
