// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/mouse_tracker.h"

#include "platform/screen/keys.h"

namespace textscreen {

namespace {

std::uint8_t MaskOf(int button) {
  switch (button) {
    case 0: return mbLeftButton;
    case 1: return mbMiddleButton;
    case 2: return mbRightButton;
    default: return 0;
  }
}

}  // namespace

InputEvent MouseTracker::Make(InputType type, std::uint8_t shift) const {
  InputEvent e;
  e.Type = type;
  e.Where = where_;
  e.Buttons = buttons_;
  e.Key.Shift = shift;
  return e;
}

void MouseTracker::Report(const MouseReport& report, std::int64_t nowMs, std::vector<InputEvent>& out) {
  using Action = MouseReport::Action;
  switch (report.What) {
    case Action::Press: {
      std::uint8_t mask = MaskOf(report.Button);
      where_ = report.Where;
      buttons_ |= mask;
      bool isDouble = !lastWasDouble_ && mask == lastButton_ && where_ == lastWhere_ &&
                      nowMs - lastPressAt_ <= kDoubleClickMs;
      lastButton_ = mask;
      lastWhere_ = where_;
      lastPressAt_ = nowMs;
      lastWasDouble_ = isDouble;
      nextRepeat_ = nowMs + kRepeatDelayMs;
      InputEvent e = Make(InputType::MouseDown, report.Shift);
      e.DoubleClick = isDouble;
      out.push_back(e);
      break;
    }
    case Action::Release: {
      std::uint8_t mask = MaskOf(report.Button);
      // Some terminals report every release as "left": release whatever is held then.
      buttons_ = (buttons_ & mask) ? static_cast<std::uint8_t>(buttons_ & ~mask) : 0;
      where_ = report.Where;
      out.push_back(Make(InputType::MouseUp, report.Shift));
      break;
    }
    case Action::Motion: {
      if (report.Where == where_) break;
      where_ = report.Where;
      out.push_back(Make(InputType::MouseMove, report.Shift));
      break;
    }
    case Action::WheelUp:
    case Action::WheelDown: {
      where_ = report.Where;
      InputEvent e = Make(InputType::MouseWheel, report.Shift);
      e.WheelDelta = report.What == Action::WheelUp ? -1 : 1;
      out.push_back(e);
      break;
    }
  }
}

std::optional<std::int64_t> MouseTracker::NextRepeatAt() const {
  if (buttons_ == 0) return std::nullopt;
  return nextRepeat_;
}

void MouseTracker::Repeat(std::int64_t nowMs, std::vector<InputEvent>& out) {
  if (buttons_ == 0 || nowMs < nextRepeat_) return;
  out.push_back(Make(InputType::MouseAuto, 0));
  nextRepeat_ = nowMs + kRepeatIntervalMs;
}

void MouseTracker::Reset() {
  buttons_ = 0;
  lastButton_ = 0;
  lastWasDouble_ = false;
}

}  // namespace textscreen
