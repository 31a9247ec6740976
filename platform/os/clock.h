// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Time as the program sees it: a monotonic millisecond count for timeouts
// and tone lengths, and the local time of day for the clock view. Behind an
// interface so that tests can drive time by hand.

#include <cstdint>

namespace os {

struct TimeOfDay {
  int Hour = 0;        // 0-23
  int Minute = 0;      // 0-59
  int Second = 0;      // 0-59
  int Hundredths = 0;  // 0-99

  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; never goes backwards.
  virtual std::int64_t MonotonicMs() const = 0;
  virtual TimeOfDay Now() const = 0;
  // Blocks for the given time (the system clock sleeps; it never spins).
  virtual void Sleep(int ms) = 0;
};

// The machine's clocks: CLOCK_MONOTONIC and the local time of day.
class SystemClock final : public Clock {
 public:
  std::int64_t MonotonicMs() const override;
  TimeOfDay Now() const override;
  void Sleep(int ms) override;
};

// A clock that moves only when told to. The time of day advances together
// with the monotonic time, wrapping at midnight.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(TimeOfDay start = {});
  std::int64_t MonotonicMs() const override { return monotonicMs_; }
  TimeOfDay Now() const override;
  void Sleep(int ms) override { Advance(ms); }

  void Advance(std::int64_t ms);
  void SetTimeOfDay(TimeOfDay t);

 private:
  std::int64_t monotonicMs_ = 0;
  std::int64_t msSinceMidnight_ = 0;
};

}  // namespace os
