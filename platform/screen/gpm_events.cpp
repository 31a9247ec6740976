// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/gpm_events.h"

#include <algorithm>
#include <cctype>

#include "platform/screen/keys.h"

namespace textscreen {

namespace {

// GPM's buttons as the xterm numbers them, in the order of its bits.
struct ButtonOf {
  std::uint8_t Bit;
  int Number;  // 0 left, 1 middle, 2 right
};
constexpr ButtonOf kButtons[] = {{GpmEvent::kLeft, 0}, {GpmEvent::kMiddle, 1}, {GpmEvent::kRight, 2}};

std::uint8_t ShiftOf(std::uint8_t modifiers) {
  std::uint8_t shift = 0;
  if (modifiers & GpmEvent::kShiftState) shift |= kbLeftShift;
  if (modifiers & GpmEvent::kCtrlState) shift |= kbCtrlShift;
  if (modifiers & GpmEvent::kAltState) shift |= kbAltShift;
  return shift;
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::vector<MouseReport> GpmTranslator::Translate(const GpmEvent& event) {
  std::vector<MouseReport> out;
  MouseReport base;
  base.Where = {std::max(0, event.X - 1), std::max(0, event.Y - 1)};
  base.Shift = ShiftOf(event.Modifiers);
  auto add = [&](MouseReport::Action what, int button) {
    MouseReport r = base;
    r.What = what;
    r.Button = button;
    out.push_back(r);
  };

  switch (event.Type & (GpmEvent::kMove | GpmEvent::kDrag | GpmEvent::kDown | GpmEvent::kUp)) {
    case GpmEvent::kDown:
      if (event.Buttons & GpmEvent::kWheelUp) add(MouseReport::Action::WheelUp, 0);
      if (event.Buttons & GpmEvent::kWheelDown) add(MouseReport::Action::WheelDown, 0);
      for (const ButtonOf& b : kButtons) {
        if ((event.Buttons & b.Bit) && !(held_ & b.Bit)) add(MouseReport::Action::Press, b.Number);
      }
      held_ |= event.Buttons & (GpmEvent::kLeft | GpmEvent::kMiddle | GpmEvent::kRight);
      break;
    case GpmEvent::kUp:
      for (const ButtonOf& b : kButtons) {
        if ((event.Buttons & b.Bit) && (held_ & b.Bit)) add(MouseReport::Action::Release, b.Number);
      }
      held_ &= static_cast<std::uint8_t>(~event.Buttons);
      break;
    case GpmEvent::kDrag:
      if (event.WheelY != 0) {
        add(event.WheelY > 0 ? MouseReport::Action::WheelUp : MouseReport::Action::WheelDown, 0);
      } else {
        add(MouseReport::Action::Motion, 0);
      }
      break;
    case GpmEvent::kMove:
      if (event.WheelY != 0) add(event.WheelY > 0 ? MouseReport::Action::WheelUp : MouseReport::Action::WheelDown, 0);
      break;
    default: break;
  }
  // The xterm reports name a dragging button; the tracker keeps its own.
  for (MouseReport& r : out)
    if (r.What == MouseReport::Action::Motion)
      for (const ButtonOf& b : kButtons)
        if (held_ & b.Bit) {
          r.Button = b.Number;
          break;
        }
  return out;
}

bool WantsGpm(const std::optional<std::string>& term, const std::string& ttyName) {
  if (term && (*term == "linux" || term->rfind("linux-", 0) == 0)) return true;
  for (const char* prefix : {"/dev/tty", "/dev/vc/"}) {
    const std::string p = prefix;
    if (ttyName.rfind(p, 0) == 0 && AllDigits(ttyName.substr(p.size()))) return true;
  }
  return false;
}

}  // namespace textscreen
