// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Turns raw mouse reports into the events a windowing layer expects:
// presses and releases with the mask of buttons held, movement while a
// button is held, double clicks (a second press of the same button on the
// same cell within the double-click interval), and repeats while a button
// stays down (for scroll bar arrows). Time comes from the caller, so the
// rules can be tested without waiting.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screen/input_decoder.h"
#include "platform/screen/input_event.h"

namespace textscreen {

class MouseTracker {
 public:
  static constexpr int kDoubleClickMs = 400;
  static constexpr int kRepeatDelayMs = 400;    // before the first repeat
  static constexpr int kRepeatIntervalMs = 60;  // between later repeats

  // Appends the events that `report`, arriving at time `nowMs`, makes.
  void Report(const MouseReport& report, std::int64_t nowMs, std::vector<InputEvent>& out);

  // When the next repeat is due, while a button is held.
  std::optional<std::int64_t> NextRepeatAt() const;

  // Appends a repeat event if one is due at `nowMs`.
  void Repeat(std::int64_t nowMs, std::vector<InputEvent>& out);

  std::uint8_t Buttons() const { return buttons_; }

  // Forgets held buttons, for when the terminal lost track (suspend, resize).
  void Reset();

 private:
  InputEvent Make(InputType type, std::uint8_t shift) const;

  std::uint8_t buttons_ = 0;
  Point where_{-1, -1};
  std::int64_t nextRepeat_ = 0;

  // The last press that can start a double click.
  std::uint8_t lastButton_ = 0;
  Point lastWhere_{-1, -1};
  std::int64_t lastPressAt_ = 0;
  bool lastWasDouble_ = false;
};

}  // namespace textscreen
