// SPDX-License-Identifier: BSD-2-Clause
#include "platform/os/clock.h"

#include <cerrno>
#include <ctime>

namespace os {

namespace {
constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;
}

std::int64_t SystemClock::MonotonicMs() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

TimeOfDay SystemClock::Now() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
          static_cast<int>(ts.tv_nsec / 10000000)};
}

void SystemClock::Sleep(int ms) {
  if (ms <= 0) return;
  timespec left{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) == -1 && errno == EINTR) {
  }
}

ManualClock::ManualClock(TimeOfDay start) { SetTimeOfDay(start); }

TimeOfDay ManualClock::Now() const {
  std::int64_t ms = msSinceMidnight_;
  TimeOfDay t;
  t.Hour = static_cast<int>(ms / 3600000);
  t.Minute = static_cast<int>(ms / 60000 % 60);
  t.Second = static_cast<int>(ms / 1000 % 60);
  t.Hundredths = static_cast<int>(ms / 10 % 100);
  return t;
}

void ManualClock::Advance(std::int64_t ms) {
  if (ms <= 0) return;
  monotonicMs_ += ms;
  msSinceMidnight_ = (msSinceMidnight_ + ms) % kMsPerDay;
}

void ManualClock::SetTimeOfDay(TimeOfDay t) {
  msSinceMidnight_ = ((t.Hour * 60LL + t.Minute) * 60 + t.Second) * 1000 + t.Hundredths * 10;
  msSinceMidnight_ %= kMsPerDay;
}

}  // namespace os
