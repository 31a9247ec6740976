// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The clock at the right end of the menu bar: the time of day as hh:mm:ss,
// redrawn when the second changes. The application ticks it when idle.

#include <array>
#include <cstdint>
#include <string>

#include "platform/tv/view.h"

struct TDateTime {
  std::uint16_t Year, Month, Day, Hour, Minute, Second;
};

class TTimeDisplay : public TView {
 public:
  explicit TTimeDisplay(const TRect& bounds);

  std::uint8_t Interval = 1;
  TDateTime Shown;
  std::string TimeText;

  void Draw() override;
  virtual std::string MakeTimeText(int hour, int minute, int second);
  virtual void Tick();
};

// "5" gives "05", "12" gives "12".
std::string TwoDigits(int number);
