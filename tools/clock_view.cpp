// SPDX-License-Identifier: BSD-2-Clause
#include "tools/clock_view.h"

#include <cstdlib>
#include <cstring>

#include "platform/tv/program.h"

TTimeDisplay::TTimeDisplay(const TRect& bounds) : TView(bounds) {
  // Every byte 255: the first tick always finds a new second.
  std::memset(&Shown, 0xFF, sizeof Shown);
}

std::string TwoDigits(int number) {
  std::string s = std::to_string(number);
  return s.size() == 1 ? "0" + s : s;
}

std::string TTimeDisplay::MakeTimeText(int hour, int minute, int second) {
  return TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

void TTimeDisplay::Tick() {
  if (!TProgram::Application) return;
  os::TimeOfDay now = TProgram::Application->Screen().GetClock().Now();
  if (std::abs(now.Second - static_cast<int>(Shown.Second)) < Interval) return;
  Shown.Hour = static_cast<std::uint16_t>(now.Hour);
  Shown.Minute = static_cast<std::uint16_t>(now.Minute);
  Shown.Second = static_cast<std::uint16_t>(now.Second);
  TimeText = MakeTimeText(now.Hour, now.Minute, now.Second).substr(0, 10);
  DrawView();
}

void TTimeDisplay::Draw() {
  auto color = static_cast<std::uint8_t>(GetColor(2));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  b.MoveStr(0, TimeText, color);
  WriteLine(0, 0, Size.X, 1, b);
}
