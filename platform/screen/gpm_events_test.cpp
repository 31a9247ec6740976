// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/gpm_events.h"

#include <gtest/gtest.h>

#include "platform/screen/keys.h"

namespace textscreen {
namespace {

using Action = MouseReport::Action;

GpmEvent Event(int type, std::uint8_t buttons, int x, int y, int wheel = 0, std::uint8_t modifiers = 0) {
  GpmEvent e;
  e.Type = type;
  e.Buttons = buttons;
  e.X = x;
  e.Y = y;
  e.WheelY = wheel;
  e.Modifiers = modifiers;
  return e;
}

MouseReport Report(Action what, int button, int x, int y, std::uint8_t shift = 0) {
  MouseReport r;
  r.What = what;
  r.Button = button;
  r.Where = {x, y};
  r.Shift = shift;
  return r;
}

constexpr int kSingle = 16, kDouble = 32, kMotionFlag = 128;  // flags GPM adds to the bare types

// Events as gpm sends them for a few gestures, and the reports they must give.
TEST(GpmTranslator, RecordedGesturesGiveTheXtermReports) {
  const struct {
    const char* what;
    std::vector<GpmEvent> events;
    std::vector<MouseReport> reports;
  } cases[] = {
      {"a left click at the top-left cell (GPM counts from 1)",
       {Event(GpmEvent::kDown | kSingle, GpmEvent::kLeft, 1, 1), Event(GpmEvent::kUp | kSingle, GpmEvent::kLeft, 1, 1)},
       {Report(Action::Press, 0, 0, 0), Report(Action::Release, 0, 0, 0)}},
      {"a right click",
       {Event(GpmEvent::kDown | kSingle, GpmEvent::kRight, 40, 12),
        Event(GpmEvent::kUp | kSingle, GpmEvent::kRight, 40, 12)},
       {Report(Action::Press, 2, 39, 11), Report(Action::Release, 2, 39, 11)}},
      {"a drag of the left button, with moves before it that report nothing",
       {Event(GpmEvent::kMove, 0, 9, 5), Event(GpmEvent::kDown | kSingle, GpmEvent::kLeft, 10, 5),
        Event(GpmEvent::kDrag | kSingle | kMotionFlag, GpmEvent::kLeft, 11, 5),
        Event(GpmEvent::kDrag | kSingle | kMotionFlag, GpmEvent::kLeft, 12, 6),
        Event(GpmEvent::kUp | kSingle | kMotionFlag, GpmEvent::kLeft, 12, 6)},
       {Report(Action::Press, 0, 9, 4), Report(Action::Motion, 0, 10, 4), Report(Action::Motion, 0, 11, 5),
        Report(Action::Release, 0, 11, 5)}},
      {"the second click of a double click is a press and release like the first",
       {Event(GpmEvent::kDown | kDouble, GpmEvent::kLeft, 3, 3), Event(GpmEvent::kUp | kDouble, GpmEvent::kLeft, 3, 3)},
       {Report(Action::Press, 0, 2, 2), Report(Action::Release, 0, 2, 2)}},
      {"the wheel, both ways, as moves that carry it",
       {Event(GpmEvent::kMove, 0, 20, 10, 1), Event(GpmEvent::kMove, 0, 20, 10, -1)},
       {Report(Action::WheelUp, 0, 19, 9), Report(Action::WheelDown, 0, 19, 9)}},
      {"the wheel as buttons 4 and 5, on mice that send it so",
       {Event(GpmEvent::kDown, GpmEvent::kWheelUp, 5, 5), Event(GpmEvent::kUp, GpmEvent::kWheelUp, 5, 5),
        Event(GpmEvent::kDown, GpmEvent::kWheelDown, 5, 5)},
       {Report(Action::WheelUp, 0, 4, 4), Report(Action::WheelDown, 0, 4, 4)}},
      {"a second button pressed while the first is held: the down lists both",
       {Event(GpmEvent::kDown | kSingle, GpmEvent::kLeft, 7, 7),
        Event(GpmEvent::kDown | kSingle, GpmEvent::kLeft | GpmEvent::kRight, 7, 7),
        Event(GpmEvent::kUp | kSingle, GpmEvent::kRight, 7, 7), Event(GpmEvent::kUp | kSingle, GpmEvent::kLeft, 7, 7)},
       {Report(Action::Press, 0, 6, 6), Report(Action::Press, 2, 6, 6), Report(Action::Release, 2, 6, 6),
        Report(Action::Release, 0, 6, 6)}},
      {"a release of a button never pressed here (pressed before the program started) is dropped",
       {Event(GpmEvent::kUp | kSingle, GpmEvent::kMiddle, 2, 2)},
       {}},
      {"modifiers held with a click",
       {Event(GpmEvent::kDown | kSingle, GpmEvent::kLeft, 2, 2, 0, GpmEvent::kCtrlState | GpmEvent::kAltState)},
       {Report(Action::Press, 0, 1, 1, kbCtrlShift | kbAltShift)}},
      {"a cell beyond the top-left is kept inside",
       {Event(GpmEvent::kDown | kSingle, GpmEvent::kLeft, 0, 0)},
       {Report(Action::Press, 0, 0, 0)}},
  };
  for (const auto& c : cases) {
    GpmTranslator translator;
    std::vector<MouseReport> got;
    for (const GpmEvent& e : c.events) {
      std::vector<MouseReport> some = translator.Translate(e);
      got.insert(got.end(), some.begin(), some.end());
    }
    EXPECT_EQ(got, c.reports) << c.what;
  }
}

TEST(GpmTranslator, ADragNamesTheButtonHeld) {
  GpmTranslator translator;
  translator.Translate(Event(GpmEvent::kDown, GpmEvent::kRight, 5, 5));
  std::vector<MouseReport> drag = translator.Translate(Event(GpmEvent::kDrag, GpmEvent::kRight, 6, 5));
  ASSERT_EQ(drag.size(), 1u);
  EXPECT_EQ(drag[0], Report(Action::Motion, 2, 5, 4));
  // After a reset (the program was suspended) the old press is forgotten.
  translator.Reset();
  EXPECT_TRUE(translator.Translate(Event(GpmEvent::kUp, GpmEvent::kRight, 6, 5)).empty());
}

TEST(WantsGpm, OnlyOnTheLinuxConsole) {
  const struct {
    std::optional<std::string> term;
    const char* tty;
    bool wanted;
  } cases[] = {
      {"linux", "/dev/tty1", true},          {"linux", "/dev/pts/3", true},   // TERM says so
      {"linux-16color", "", true},           {"xterm-256color", "/dev/tty2", true},  // a virtual console
      {std::nullopt, "/dev/vc/4", true},     {"xterm-256color", "/dev/pts/0", false},
      {"screen", "/dev/pts/1", false},       {"linuxish", "/dev/ttyS0", false},      // a serial line is no console
      {std::nullopt, "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WantsGpm(c.term, c.tty), c.wanted) << c.term.value_or("(unset)") << " " << c.tty;
}

}  // namespace
}  // namespace textscreen
