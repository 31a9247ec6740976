// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The Linux console's mouse through the GPM daemon: its events turned into
// the same reports as the xterm mouse gives, and when to ask for it. Pure,
// so that recorded events test it; gpm_mouse.h talks to the daemon.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/input_decoder.h"

namespace textscreen {

// The fields of a GPM event that matter here, with the library's values.
struct GpmEvent {
  // Event types (only one of the four bare ones at a time; higher bits
  // such as the click count are flags).
  static constexpr int kMove = 1, kDrag = 2, kDown = 4, kUp = 8;
  // Button bits; Up and Down are wheels on some mice.
  static constexpr std::uint8_t kRight = 1, kMiddle = 2, kLeft = 4, kFourth = 8, kWheelUp = 16, kWheelDown = 32;
  // Modifier bits: the console's shift state.
  static constexpr std::uint8_t kShiftState = 1 << 0, kCtrlState = 1 << 2, kAltState = 1 << 3;

  int Type = 0;
  std::uint8_t Buttons = 0;  // down and drag: those held; up: those let go
  std::uint8_t Modifiers = 0;
  int X = 1, Y = 1;  // 1-based cell
  int WheelY = 0;    // wheel turned: > 0 away from the user (up)
};

// Follows the buttons across events, as the xterm reports need one press
// and one release per button.
class GpmTranslator {
 public:
  // The reports that `event` stands for, in order: a press for each button
  // that went down, a release for each that came up, a motion for a drag,
  // a wheel step for a wheel; nothing for a move without a wheel (xterm
  // reports no motion without a button either).
  std::vector<MouseReport> Translate(const GpmEvent& event);
  void Reset() { held_ = 0; }

 private:
  std::uint8_t held_ = 0;  // GPM button bits
};

// Whether the mouse should come from GPM: on the Linux console, that is
// when TERM is "linux" (or begins "linux-") or the terminal is a virtual
// console (/dev/ttyN, /dev/vc/N).
bool WantsGpm(const std::optional<std::string>& term, const std::string& ttyName);

}  // namespace textscreen
