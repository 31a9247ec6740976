// SPDX-License-Identifier: BSD-2-Clause
#include "tools/clock_view.h"

#include <gtest/gtest.h>

#include "platform/tv/test_app.h"

namespace {

class ClockTest : public AppTest {
 protected:
  ClockTest() {
    TRect r = app.GetExtent();
    r.A.X = r.B.X - 9;
    r.B.Y = r.A.Y + 1;
    clock = new TTimeDisplay(r);
    app.Insert(clock);
  }
  std::string Shown() { return Row(0).substr(71); }
  TTimeDisplay* clock;
};

TEST_F(ClockTest, TextAndTrailingBlank) {
  EXPECT_EQ(clock->MakeTimeText(9, 5, 30), "09:05:30");
  EXPECT_EQ(clock->MakeTimeText(0, 0, 0), "00:00:00");
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(23), "23");
  screen.Clock().SetTimeOfDay({9, 5, 30, 0});
  clock->Tick();
  Paint();
  EXPECT_EQ(Shown(), "09:05:30 ");
  EXPECT_EQ(screen.AttrAt(71, 0), 0x70);  // the menu bar's normal colour
  EXPECT_EQ(screen.AttrAt(79, 0), 0x70);
}

TEST_F(ClockTest, MidnightAndFirstTickAlwaysDraws) {
  Paint();
  EXPECT_EQ(Shown(), "         ");  // blanks until the first tick
  screen.Clock().SetTimeOfDay({0, 0, 0, 0});
  clock->Tick();
  Paint();
  EXPECT_EQ(Shown(), "00:00:00 ");
}

TEST_F(ClockTest, RedrawsOnlyWhenTheSecondChanges) {
  screen.Clock().SetTimeOfDay({12, 0, 0, 0});
  clock->Tick();
  Paint();
  int flushes = screen.FlushCount();
  for (int i = 0; i < 5; ++i) {
    screen.Clock().Advance(100);  // still within the same second
    clock->Tick();
    Paint();
  }
  EXPECT_EQ(screen.FlushCount(), flushes);
  screen.Clock().Advance(600);
  clock->Tick();
  Paint();
  EXPECT_EQ(screen.FlushCount(), flushes + 1);
  EXPECT_EQ(Shown(), "12:00:01 ");
}

}  // namespace
