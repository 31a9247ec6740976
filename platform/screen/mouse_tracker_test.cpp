// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/mouse_tracker.h"

#include <gtest/gtest.h>

#include "platform/screen/keys.h"

namespace textscreen {
namespace {

using A = MouseReport::Action;

class MouseTrackerTest : public ::testing::Test {
 protected:
  std::vector<InputEvent> At(std::int64_t t, MouseReport r) {
    std::vector<InputEvent> out;
    tracker_.Report(r, t, out);
    return out;
  }
  InputEvent One(std::int64_t t, MouseReport r) {
    auto out = At(t, r);
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? InputEvent{} : out[0];
  }
  static MouseReport Press(int x, int y, int button = 0) { return {A::Press, button, {x, y}, 0}; }
  static MouseReport Release(int x, int y, int button = 0) { return {A::Release, button, {x, y}, 0}; }
  static MouseReport Motion(int x, int y) { return {A::Motion, 0, {x, y}, 0}; }

  MouseTracker tracker_;
};

TEST_F(MouseTrackerTest, PressAndReleaseCarryTheButtonMask) {
  InputEvent down = One(0, Press(3, 4));
  EXPECT_EQ(down.Type, InputType::MouseDown);
  EXPECT_EQ(down.Where, (Point{3, 4}));
  EXPECT_EQ(down.Buttons, mbLeftButton);
  EXPECT_FALSE(down.DoubleClick);
  EXPECT_EQ(One(10, Press(3, 4, 2)).Buttons, mbLeftButton | mbRightButton);
  EXPECT_EQ(One(20, Release(3, 4, 2)).Buttons, mbLeftButton);
  InputEvent up = One(30, Release(3, 4));
  EXPECT_EQ(up.Type, InputType::MouseUp);
  EXPECT_EQ(up.Buttons, 0);
}

TEST_F(MouseTrackerTest, DoubleClickNeedsSameButtonSameCellInTime) {
  struct Case {
    const char* Name;
    int SecondX;
    int SecondButton;
    std::int64_t SecondAt;
    bool Double;
  };
  const Case cases[] = {
      {"quick second press", 5, 0, MouseTracker::kDoubleClickMs, true},
      {"too late", 5, 0, MouseTracker::kDoubleClickMs + 1, false},
      {"other cell", 6, 0, 100, false},
      {"other button", 5, 2, 100, false},
  };
  for (const Case& c : cases) {
    MouseTracker fresh;
    tracker_ = fresh;
    One(1000, Press(5, 5));
    One(1050, Release(5, 5));
    InputEvent second = One(1000 + c.SecondAt, Press(c.SecondX, 5, c.SecondButton));
    EXPECT_EQ(second.DoubleClick, c.Double) << c.Name;
  }
}

TEST_F(MouseTrackerTest, ThirdQuickPressStartsAfresh) {
  One(0, Press(1, 1));
  One(10, Release(1, 1));
  EXPECT_TRUE(One(20, Press(1, 1)).DoubleClick);
  One(30, Release(1, 1));
  EXPECT_FALSE(One(40, Press(1, 1)).DoubleClick);
  One(50, Release(1, 1));
  EXPECT_TRUE(One(60, Press(1, 1)).DoubleClick);
}

TEST_F(MouseTrackerTest, MotionOnlyWhenTheCellChanges) {
  One(0, Press(1, 1));
  EXPECT_TRUE(At(5, Motion(1, 1)).empty());
  InputEvent move = One(6, Motion(2, 1));
  EXPECT_EQ(move.Type, InputType::MouseMove);
  EXPECT_EQ(move.Buttons, mbLeftButton);
  EXPECT_EQ(move.Where, (Point{2, 1}));
}

TEST_F(MouseTrackerTest, HeldButtonRepeatsAfterTheDelay) {
  EXPECT_EQ(tracker_.NextRepeatAt(), std::nullopt);
  One(1000, Press(7, 8));
  ASSERT_EQ(tracker_.NextRepeatAt(), 1000 + MouseTracker::kRepeatDelayMs);

  std::vector<InputEvent> out;
  tracker_.Repeat(1000 + MouseTracker::kRepeatDelayMs - 1, out);
  EXPECT_TRUE(out.empty());
  tracker_.Repeat(1000 + MouseTracker::kRepeatDelayMs, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Type, InputType::MouseAuto);
  EXPECT_EQ(out[0].Where, (Point{7, 8}));
  EXPECT_EQ(tracker_.NextRepeatAt(), 1000 + MouseTracker::kRepeatDelayMs + MouseTracker::kRepeatIntervalMs);

  One(2000, Release(7, 8));
  EXPECT_EQ(tracker_.NextRepeatAt(), std::nullopt);
  out.clear();
  tracker_.Repeat(5000, out);
  EXPECT_TRUE(out.empty());
}

TEST_F(MouseTrackerTest, ReleaseOfAnUnheldButtonReleasesAll) {
  One(0, Press(1, 1, 2));
  EXPECT_EQ(One(10, Release(1, 1, 0)).Buttons, 0);
}

TEST_F(MouseTrackerTest, WheelGivesDirection) {
  InputEvent e = One(0, {A::WheelUp, 0, {4, 4}, 0});
  EXPECT_EQ(e.Type, InputType::MouseWheel);
  EXPECT_EQ(e.WheelDelta, -1);
  EXPECT_EQ(One(1, {A::WheelDown, 0, {4, 4}, 0}).WheelDelta, 1);
}

}  // namespace
}  // namespace textscreen
