// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/scroll_bar.h"

#include "platform/tv/controls_test_support.h"

namespace {

using textscreen::InputType;

// A vertical bar of 10 cells (the indicator moves over rows 1 to 8) and a
// horizontal one of 20, both from 0 to 100 with pages of 9.
class ScrollBarTest : public DialogTest {
 protected:
  ScrollBarTest() {
    holder = new FocusHolder(TRect(1, 1, 2, 2));
    dialog->Insert(holder);
    vbar = new TScrollBar(TRect(40, 2, 41, 12));
    hbar = new TScrollBar(TRect(2, 14, 22, 15));
    for (TScrollBar* b : {vbar, hbar}) {
      b->SetParams(50, 0, 100, 9, 1);
      dialog->Insert(b);
    }
  }
  void Show() {
    ShowDialog();
    holder->Select();
    log->Seen.clear();
  }
  textscreen::Point Cell(int row) const { return At(vbar, 0, row); }
  std::string Column(const TScrollBar* bar) {
    std::string out;
    for (int y = 0; y < bar->Size.Y; ++y) out += ViewRow(bar, y);
    return out;
  }
  int Broadcasts(std::uint16_t command, const TScrollBar* bar) const {
    int n = 0;
    for (const auto& s : log->Seen) n += s.first == command && s.second == bar;
    return n;
  }

  FocusHolder* holder;
  TScrollBar* vbar;
  TScrollBar* hbar;
};

TEST_F(ScrollBarTest, DrawsArrowsPageAreaAndIndicator) {
  Show();
  Paint();
  EXPECT_EQ(vbar->IndicatorPos(), 5);
  EXPECT_EQ(Column(vbar), "\x1E\xB1\xB1\xB1\xB1\xFE\xB1\xB1\xB1\x1F");
  EXPECT_EQ(ViewRow(hbar, 0), "\x11" + std::string(9, '\xB1') + "\xFE" + std::string(8, '\xB1') + "\x10");
  EXPECT_EQ(ViewAttr(vbar, 0, 0), 0x13);  // the dialog's scroll bar colours
  EXPECT_EQ(ViewAttr(vbar, 0, 1), 0x13);

  vbar->SetRange(0, 0);  // nothing to scroll: no indicator
  Paint();
  EXPECT_EQ(Column(vbar), "\x1E" + std::string(8, '\xB2') + "\x1F");
}

TEST_F(ScrollBarTest, SetParamsKeepsTheValueInRangeAndReportsChanges) {
  Show();
  vbar->SetParams(150, 0, 100, 9, 1);
  EXPECT_EQ(vbar->Value, 100);
  EXPECT_EQ(Broadcasts(cmScrollBarChanged, vbar), 1);
  vbar->SetRange(0, 200);  // the value stays: nothing to report
  EXPECT_EQ(Broadcasts(cmScrollBarChanged, vbar), 1);
  vbar->SetRange(10, 5);  // the maximum is at least the minimum
  EXPECT_EQ(vbar->Min, 10);
  EXPECT_EQ(vbar->Max, 10);
  EXPECT_EQ(vbar->Value, 10);
  vbar->SetStep(4, 2);
  EXPECT_EQ(vbar->PgStep, 4);
  EXPECT_EQ(vbar->ArStep, 2);
}

struct ClickCase {
  const char* name;
  int row;
  int start;
  int expected;
};

class ScrollBarClickTest : public ScrollBarTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ScrollBarClickTest, StepsAndBroadcasts) {
  const ClickCase& c = GetParam();
  vbar->SetValue(c.start);
  Show();
  screen.PushClick(Cell(c.row));
  RunScript();
  EXPECT_EQ(vbar->Value, c.expected);
  EXPECT_EQ(Broadcasts(cmScrollBarClicked, vbar), 1);
  EXPECT_EQ(Broadcasts(cmScrollBarChanged, vbar), c.expected != c.start ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, ScrollBarClickTest,
                         ::testing::Values(ClickCase{"UpArrow", 0, 50, 49}, ClickCase{"DownArrow", 9, 50, 51},
                                           ClickCase{"PageUp", 2, 50, 41}, ClickCase{"PageDown", 7, 50, 59},
                                           ClickCase{"UpArrowAtTheMinimum", 0, 0, 0},
                                           ClickCase{"PageDownStopsAtTheMaximum", 8, 92, 100},
                                           ClickCase{"IndicatorClickedInPlace", 5, 50, 50}),
                         [](const ::testing::TestParamInfo<ClickCase>& param) { return std::string(param.param.name); });

TEST_F(ScrollBarTest, HeldArrowRepeatsWhileTheMouseStaysOnIt) {
  Show();
  Mouse(InputType::MouseDown, Cell(9));
  for (int i = 0; i < 3; ++i) Mouse(InputType::MouseAuto, Cell(9));
  Mouse(InputType::MouseAuto, At(vbar, 10, 5));  // away from the arrow: no step
  Mouse(InputType::MouseAuto, Cell(9));
  Mouse(InputType::MouseUp, Cell(9));
  RunScript();
  EXPECT_EQ(vbar->Value, 55);
  EXPECT_EQ(Broadcasts(cmScrollBarClicked, vbar), 1);
}

TEST_F(ScrollBarTest, HeldPageAreaStopsWhenTheIndicatorReachesTheMouse) {
  vbar->SetValue(0);
  Show();
  Mouse(InputType::MouseDown, Cell(8));
  for (int i = 0; i < 20; ++i) Mouse(InputType::MouseAuto, Cell(8));
  Mouse(InputType::MouseUp, Cell(8));
  RunScript();
  EXPECT_EQ(vbar->Value, 99);  // the step to 99 put the indicator under the mouse
  EXPECT_EQ(vbar->IndicatorPos(), 8);
}

struct DragCase {
  const char* name;
  int toX, toRow;
  int expected;
};

class ScrollBarDragTest : public ScrollBarTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollBarDragTest, SetsTheValueOnRelease) {
  const DragCase& c = GetParam();
  Show();
  Mouse(InputType::MouseDown, Cell(5));
  Mouse(InputType::MouseMove, At(vbar, c.toX, c.toRow));
  Mouse(InputType::MouseUp, At(vbar, c.toX, c.toRow));
  RunScript();
  EXPECT_EQ(vbar->Value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Drags, ScrollBarDragTest,
                         ::testing::Values(DragCase{"ToTheLastCell", 0, 8, 100}, DragCase{"ToTheFirstCell", 0, 1, 0},
                                           DragCase{"Between", 0, 4, 43}, DragCase{"PastTheEndStopsThere", 0, 12, 50},
                                           DragCase{"BesideTheBarStillTracks", 1, 8, 100},
                                           DragCase{"FarAwayLeavesTheValue", 8, 8, 50}),
                         [](const ::testing::TestParamInfo<DragCase>& param) { return std::string(param.param.name); });

TEST_F(ScrollBarTest, DraggedIndicatorFollowsTheMouseBeforeTheValueChanges) {
  Show();
  std::string during;
  int valueDuring = -1;
  bool moved = false;
  screen.OnInputExhausted([&] {
    if (!moved) {
      moved = true;
      during = Column(vbar);
      valueDuring = vbar->Value;
      Mouse(InputType::MouseUp, Cell(2));
    } else {
      Press(kbAltX);
    }
  });
  Mouse(InputType::MouseDown, Cell(5));
  Mouse(InputType::MouseMove, Cell(2));
  app.Run();
  EXPECT_EQ(during, "\x1E\xB1\xFE\xB1\xB1\xB1\xB1\xB1\xB1\x1F");
  EXPECT_EQ(valueDuring, 50);
  EXPECT_EQ(vbar->Value, 14);  // (1 * 100 + 3) / 7
}

struct KeyCase {
  const char* name;
  bool vertical;
  std::uint16_t key;
  int expected;
};

class ScrollBarKeyTest : public ScrollBarTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScrollBarKeyTest, FollowsTheKeysOfItsOwner) {
  const KeyCase& c = GetParam();
  TScrollBar* bar = c.vertical ? vbar : hbar;
  bar->Options |= ofPostProcess;
  Show();
  Press(c.key);
  RunScript();
  EXPECT_EQ(bar->Value, c.expected);
  EXPECT_EQ(Broadcasts(cmScrollBarClicked, bar), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ScrollBarKeyTest,
    ::testing::Values(KeyCase{"Up", true, kbUp, 49}, KeyCase{"Down", true, kbDown, 51},
                      KeyCase{"PgUp", true, kbPgUp, 41}, KeyCase{"PgDn", true, kbPgDn, 59},
                      KeyCase{"CtrlPgUp", true, kbCtrlPgUp, 0}, KeyCase{"CtrlPgDn", true, kbCtrlPgDn, 100},
                      KeyCase{"Left", false, kbLeft, 49}, KeyCase{"Right", false, kbRight, 51},
                      KeyCase{"CtrlLeft", false, kbCtrlLeft, 41}, KeyCase{"CtrlRight", false, kbCtrlRight, 59},
                      KeyCase{"Home", false, kbHome, 0}, KeyCase{"End", false, kbEnd, 100}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST_F(ScrollBarTest, KeysNeedPostProcessing) {
  Show();
  Press(kbDown);
  Press(kbRight);
  RunScript();
  EXPECT_EQ(vbar->Value, 50);
  EXPECT_EQ(hbar->Value, 50);
}

TEST_F(ScrollBarTest, WheelScrollsThreeSteps) {
  Show();
  textscreen::InputEvent wheel;
  wheel.Type = InputType::MouseWheel;
  wheel.Where = Cell(4);
  wheel.WheelDelta = 1;
  screen.PushEvent(wheel);
  wheel.WheelDelta = -1;
  screen.PushEvent(wheel);
  screen.PushEvent(wheel);
  RunScript();
  EXPECT_EQ(vbar->Value, 47);
}

TEST_F(ScrollBarTest, StandardScrollBarsLieInsideTheFrame) {
  auto* w = new TWindow(TRect(0, 0, 40, 12), "W", 1);
  TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* h = w->StandardScrollBar(sbHorizontal);
  EXPECT_EQ(v->GetBounds(), TRect(39, 1, 40, 11));
  EXPECT_EQ(h->GetBounds(), TRect(2, 11, 38, 12));
  EXPECT_TRUE(v->Options & ofPostProcess);
  EXPECT_FALSE(h->Options & ofPostProcess);
  EXPECT_EQ(v->Owner, w);
  Destroy(w);
}

}  // namespace
