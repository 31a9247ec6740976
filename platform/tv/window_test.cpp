// SPDX-License-Identifier: BSD-2-Clause
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/tv/test_app.h"
#include "platform/tv/window.h"

namespace {

class WindowTest : public AppTest {
 protected:
  WindowTest() {
    window = new TWindow(TRect(10, 5, 40, 15), "Win", 1);
    TProgram::DeskTop->Insert(window);
  }
  // Screen coordinates of a point of the window.
  TPoint At(int x, int y) { return window->MakeGlobal({x, y}); }
  void Drag(TPoint from, TPoint to) {
    screen.PushMouse(textscreen::InputType::MouseDown, {from.X, from.Y}, 1);
    screen.PushMouse(textscreen::InputType::MouseMove, {to.X, to.Y}, 1);
    screen.PushMouse(textscreen::InputType::MouseUp, {to.X, to.Y}, 0);
  }

  TWindow* window;
};

TEST_F(WindowTest, DragByTitleBarMoves) {
  Drag(At(15, 0), At(20, 3));
  RunScript();
  EXPECT_EQ(window->GetBounds(), TRect(15, 8, 45, 18));
}

TEST_F(WindowTest, DragCannotLeaveTheTopOfTheDesktop) {
  Drag(At(15, 0), {25, 0});  // above the desktop
  RunScript();
  EXPECT_EQ(window->Origin.Y, 0);
}

TEST_F(WindowTest, DragByCornerResizesWithinLimits) {
  Drag(At(29, 9), At(39, 14));
  RunScript();
  EXPECT_EQ(window->GetBounds(), TRect(10, 5, 50, 20));
  Drag(At(39, 14), At(0, 0));  // smaller than the minimum
  RunScript();
  EXPECT_EQ(window->Size, TWindow::kMinWinSize);
}

TEST_F(WindowTest, ZoomByIconAndDoubleClickAndBack) {
  screen.PushClick({At(26, 0).X, At(26, 0).Y});  // zoom icon at width-4
  RunScript();
  EXPECT_EQ(window->GetBounds(), TProgram::DeskTop->GetExtent());
  screen.PushClick({15, 1});
  screen.PushClick({15, 1}, true);  // double click on the title bar
  RunScript();
  EXPECT_EQ(window->GetBounds(), TRect(10, 5, 40, 15));
}

TEST_F(WindowTest, CloseIconClosesWhenReleasedOnIt) {
  bool closed = false;
  class Closing : public TWindow {
   public:
    Closing(bool& flag) : TWindow(TRect(0, 0, 20, 8), "C", 2), flag_(flag) {}
    ~Closing() override { flag_ = true; }
    bool& flag_;
  };
  auto* c = new Closing(closed);
  TProgram::DeskTop->Insert(c);
  TPoint icon = c->MakeGlobal({3, 0});
  Drag(icon, {icon.X + 5, icon.Y + 2});  // released elsewhere: stays
  RunScript();
  EXPECT_FALSE(closed);
  screen.PushClick({icon.X, icon.Y});
  RunScript();
  EXPECT_TRUE(closed);
}

TEST_F(WindowTest, KeyboardMoveAndResizeMode) {
  struct Case {
    const char* Name;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> Keys;
    TRect Expected;
  };
  const Case cases[] = {
      {"arrows move, Enter keeps", {{kbRight, 0}, {kbRight, 0}, {kbDown, 0}, {kbEnter, 0}}, TRect(12, 6, 42, 16)},
      {"shift-arrows resize", {{kbRight, kbLeftShift}, {kbDown, kbLeftShift}, {kbEnter, 0}}, TRect(10, 5, 41, 16)},
      {"Esc undoes", {{kbRight, 0}, {kbDown, kbLeftShift}, {kbEsc, 0}}, TRect(10, 5, 40, 15)},
      {"Home goes to the left edge", {{kbHome, 0}, {kbEnter, 0}}, TRect(0, 5, 30, 15)},
  };
  for (const Case& c : cases) {
    window->Locate(TRect(10, 5, 40, 15));
    screen.PushKey(kbCtrlF5, kbCtrlShift);
    for (auto [key, shift] : c.Keys) screen.PushKey(key, shift);
    RunScript();
    EXPECT_EQ(window->GetBounds(), c.Expected) << c.Name;
  }
}

TEST_F(WindowTest, StatusLineIsEmptyWhileDragging) {
  window->SetState(sfDragging, true);
  app.Idle();
  Paint();
  EXPECT_EQ(Row(24).find("Alt-X"), std::string::npos) << Row(24);
  window->SetState(sfDragging, false);
  app.Idle();
  Paint();
  EXPECT_NE(Row(24).find("Alt-X"), std::string::npos) << Row(24);
}

TEST_F(WindowTest, WindowCommandsFollowSelection) {
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  EXPECT_TRUE(TView::CommandEnabled(cmZoom));
  Destroy(window);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
}

TEST_F(WindowTest, ModalWindowCloseEndsItAsCancel) {
  auto* d = new TDialog(TRect(0, 0, 30, 8), "Modal");
  screen.PushKey(kbEsc);
  EXPECT_EQ(TProgram::DeskTop->ExecView(d), cmCancel);
  TEvent close;
  close.What = evCommand;
  close.Command = cmClose;
  d->PutEvent(close);
  EXPECT_EQ(TProgram::DeskTop->ExecView(d), cmCancel);
  Destroy(d);
}

}  // namespace

// Windows of a fixed size (gfKeepInside) through resizes of the screen.
class KeepInsideTest : public AppTest {
 protected:
  KeepInsideTest() { screen.OnInputExhausted(nullptr); }
  void Resize(textscreen::Size size) {
    screen.PushResize(size);
    while (screen.PendingInput() > 0) {
      TEvent e;
      app.GetEvent(e);
    }
  }
};

TEST_F(KeepInsideTest, WindowsKeepTheirSizeAndMoveOnlyToStayInside) {
  struct Step {
    textscreen::Size Screen;
    TRect Bounds;  // on the desktop, two rows shorter than the screen
  };
  struct Case {
    const char* Name;
    std::function<TWindow*()> Make;
    TRect Inserted;
    std::vector<Step> Steps;
  };
  auto keepInside = [](TRect r, std::uint16_t options = 0) {
    auto* w = new TWindow(r, "Fixed", wnNoNumber);
    w->GrowMode = gfKeepInside;
    w->Options |= options;
    return w;
  };
  const Case cases[] = {
      {"in a corner, pushed in and left there",
       [&] { return keepInside(TRect(60, 15, 80, 23)); },
       TRect(60, 15, 80, 23),
       {{{60, 20}, TRect(40, 10, 60, 18)}, {{100, 30}, TRect(40, 10, 60, 18)}}},
      {"a dialog, by default",
       [] { return new TDialog(TRect(60, 15, 80, 23), "Dialog"); },
       TRect(60, 15, 80, 23),
       {{{60, 20}, TRect(40, 10, 60, 18)}}},
      {"centred, centred again",
       [&] { return keepInside(TRect(0, 0, 30, 10), ofCentered); },
       TRect(25, 6, 55, 16),
       {{{120, 40}, TRect(45, 14, 75, 24)}, {{80, 25}, TRect(25, 6, 55, 16)}}},
      {"taller than the desktop, cut to it while it is smaller",
       [&] { return keepInside(TRect(0, 0, 40, 30)); },
       TRect(0, 0, 40, 23),
       {{{80, 40}, TRect(0, 0, 40, 30)}, {{80, 24}, TRect(0, 0, 40, 22)}, {{80, 25}, TRect(0, 0, 40, 23)}}},
      {"without the flag, growing with the desktop",
       [] { return new TWindow(TRect(10, 5, 40, 15), "Plain", wnNoNumber); },
       TRect(10, 5, 40, 15),
       {{{160, 48}, TRect(20, 10, 80, 30)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Resize({80, 25});
    TWindow* w = c.Make();
    TProgram::DeskTop->Insert(w);
    EXPECT_EQ(w->GetBounds(), c.Inserted);
    for (const Step& step : c.Steps) {
      SCOPED_TRACE(std::to_string(step.Screen.Columns) + "x" + std::to_string(step.Screen.Rows));
      Resize(step.Screen);
      EXPECT_EQ(w->GetBounds(), step.Bounds);
    }
    Destroy(w);
  }
}

TEST_F(KeepInsideTest, ASizeTheWindowIsGivenIsTheOneItKeeps) {
  auto* w = new TWindow(TRect(0, 0, 20, 8), "Fixed", wnNoNumber);
  w->GrowMode = gfKeepInside;
  TProgram::DeskTop->Insert(w);
  w->GrowTo(30, 10);
  Resize({80, 8});  // a desktop of 6 rows
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 30, 6));
  Resize({80, 25});
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 30, 10));
  Destroy(w);
}
