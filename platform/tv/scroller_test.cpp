// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/scroller.h"

#include "platform/tv/scroll_bar.h"
#include "platform/tv/test_app.h"
#include "platform/tv/window.h"

namespace {

using textscreen::InputType;

// Shows which line and column of the virtual area each row starts with.
class LineScroller : public TScroller {
 public:
  using TScroller::TScroller;
  void Draw() override {
    TDrawBuffer b;
    for (int y = 0; y < Size.Y; ++y) {
      b.MoveChar(0, ' ', static_cast<std::uint8_t>(GetColor(1)), Size.X);
      b.MoveStr(0, "L" + std::to_string(Delta.Y + y) + "C" + std::to_string(Delta.X), 0);
      WriteLine(0, y, Size.X, 1, b);
    }
  }
};

// A 40 by 12 window with both standard bars around a 38 by 10 scroller
// over 100 columns and 50 lines.
class ScrollerTest : public AppTest {
 protected:
  ScrollerTest() : window(new TWindow(TRect(0, 0, 40, 12), "Text", 1)) {
    vbar = window->StandardScrollBar(sbVertical);
    hbar = window->StandardScrollBar(sbHorizontal);
    scroller = new LineScroller(TRect(1, 1, 39, 11), hbar, vbar);
    window->Insert(scroller);
    scroller->SetLimit(100, 50);
    TProgram::DeskTop->Insert(window);
  }
  std::string TextRow(int y) {
    TPoint p = scroller->MakeGlobal({0, y});
    std::string row = screen.RowBytes(p.Y).substr(static_cast<std::size_t>(p.X), 8);
    return row.substr(0, row.find(' '));
  }

  TWindow* window;
  TScrollBar* vbar;
  TScrollBar* hbar;
  LineScroller* scroller;
};

TEST_F(ScrollerTest, LimitSetsTheBarsRangesAndPages) {
  EXPECT_EQ(vbar->Max, 40);
  EXPECT_EQ(vbar->PgStep, 9);
  EXPECT_EQ(hbar->Max, 62);
  EXPECT_EQ(hbar->PgStep, 37);
  Paint();
  EXPECT_EQ(TextRow(0), "L0C0");
  EXPECT_EQ(screen.AttrAt(scroller->MakeGlobal({0, 0}).X, scroller->MakeGlobal({0, 0}).Y), 0x1E);
}

TEST_F(ScrollerTest, MovingABarScrollsTheText) {
  TPoint down = vbar->MakeGlobal({0, vbar->Size.Y - 1});
  TPoint right = hbar->MakeGlobal({hbar->Size.X - 1, 0});
  screen.PushClick({down.X, down.Y});
  screen.PushClick({down.X, down.Y});
  screen.PushClick({right.X, right.Y});
  RunScript();
  EXPECT_EQ(scroller->Delta, (TPoint{1, 2}));
  EXPECT_EQ(TextRow(0), "L2C1");
  EXPECT_EQ(TextRow(9), "L11C1");
}

TEST_F(ScrollerTest, ScrollToMovesTheBarsWithinTheLimit) {
  scroller->ScrollTo(5, 7);
  EXPECT_EQ(hbar->Value, 5);
  EXPECT_EQ(vbar->Value, 7);
  EXPECT_EQ(scroller->Delta, (TPoint{5, 7}));
  scroller->ScrollTo(500, -3);
  EXPECT_EQ(scroller->Delta, (TPoint{62, 0}));
}

TEST_F(ScrollerTest, CursorMovesWithTheText) {
  scroller->SetCursor(3, 4);
  scroller->ScrollTo(1, 2);
  EXPECT_EQ(scroller->Cursor, (TPoint{2, 2}));
}

TEST_F(ScrollerTest, WheelScrollsThreeLines) {
  TPoint p = scroller->MakeGlobal({5, 5});
  textscreen::InputEvent wheel;
  wheel.Type = InputType::MouseWheel;
  wheel.Where = {p.X, p.Y};
  wheel.WheelDelta = 1;
  screen.PushEvent(wheel);
  RunScript();
  EXPECT_EQ(scroller->Delta.Y, 3);
  EXPECT_EQ(vbar->Value, 3);
}

TEST_F(ScrollerTest, BarsShowOnlyWhileTheWindowIsActive) {
  EXPECT_TRUE(vbar->GetState(sfVisible));
  auto* other = new TWindow(TRect(40, 0, 70, 10), "Other", 2);
  TProgram::DeskTop->Insert(other);
  EXPECT_FALSE(vbar->GetState(sfVisible));
  EXPECT_FALSE(hbar->GetState(sfVisible));
  window->Select();
  EXPECT_TRUE(vbar->GetState(sfVisible));
  EXPECT_TRUE(hbar->GetState(sfVisible));
}

TEST_F(ScrollerTest, WithoutBarsDeltaStaysInsideTheLimit) {
  auto* bare = new LineScroller(TRect(0, 0, 10, 5), nullptr, nullptr);
  bare->SetLimit(30, 20);
  bare->ScrollTo(4, 100);
  EXPECT_EQ(bare->Delta, (TPoint{4, 15}));
  bare->SetLimit(12, 8);  // a smaller area pulls Delta back
  EXPECT_EQ(bare->Delta, (TPoint{2, 3}));
  Destroy(bare);
}

}  // namespace
