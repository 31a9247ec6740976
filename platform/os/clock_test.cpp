// SPDX-License-Identifier: BSD-2-Clause
#include "platform/os/clock.h"

#include <gtest/gtest.h>

namespace os {
namespace {

TEST(ManualClock, AdvancesBothClocksTogether) {
  ManualClock clock({9, 5, 29, 50});
  clock.Advance(500);
  EXPECT_EQ(clock.MonotonicMs(), 500);
  EXPECT_EQ(clock.Now(), (TimeOfDay{9, 5, 30, 0}));
  clock.Sleep(1234);
  EXPECT_EQ(clock.MonotonicMs(), 1734);
  EXPECT_EQ(clock.Now(), (TimeOfDay{9, 5, 31, 23}));
}

TEST(ManualClock, WrapsAtMidnight) {
  ManualClock clock({23, 59, 59, 90});
  clock.Advance(100);
  EXPECT_EQ(clock.Now(), (TimeOfDay{0, 0, 0, 0}));
}

TEST(ManualClock, NegativeStepsAreIgnored) {
  ManualClock clock;
  clock.Advance(-5);
  EXPECT_EQ(clock.MonotonicMs(), 0);
}

TEST(SystemClock, TimeOfDayIsInRangeAndMonotonicTimeMoves) {
  SystemClock clock;
  TimeOfDay t = clock.Now();
  EXPECT_GE(t.Hour, 0);
  EXPECT_LE(t.Hour, 23);
  EXPECT_LE(t.Minute, 59);
  EXPECT_LE(t.Second, 59);
  EXPECT_LE(t.Hundredths, 99);
  auto before = clock.MonotonicMs();
  clock.Sleep(20);
  EXPECT_GE(clock.MonotonicMs() - before, 20);
}

}  // namespace
}  // namespace os
