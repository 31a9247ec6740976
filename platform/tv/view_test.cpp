// SPDX-License-Identifier: BSD-2-Clause
#include <gtest/gtest.h>

#include "platform/tv/test_app.h"
#include "platform/tv/frame.h"
#include "platform/tv/window.h"

namespace {

// A view that records what reaches it.
class Probe : public TView {
 public:
  Probe(const TRect& r, std::vector<std::string>& log, std::string name, std::uint16_t options = ofSelectable)
      : TView(r), log_(log), name_(std::move(name)) {
    Options |= options;
    EventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& e) override {
    TView::HandleEvent(e);
    // Esc and Alt-X end the test's loops: not part of what is tested.
    if (e.What == evKeyDown && e.KeyCode != kbEsc && e.KeyCode != kbAltX) log_.push_back(name_ + ":key");
    if (e.What == evCommand && e.Command != cmQuit) log_.push_back(name_ + ":cmd" + std::to_string(e.Command));
    if (e.What == evBroadcast && e.Command == 100) log_.push_back(name_ + ":broadcast");
    if (e.What == evMouseDown) log_.push_back(name_ + ":mouse");
    if (e.What == evKeyDown && e.KeyCode == kbEnter && Consume) ClearEvent(e);
  }
  bool Consume = false;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

using ViewsTest = AppTest;

TEST_F(ViewsTest, EmptyDesktopShowsBackgroundAndStatusLine) {
  Paint();
  EXPECT_EQ(Row(5).substr(0, 3), "░");
  EXPECT_EQ(screen.AttrAt(0, 5), 0x71);
  EXPECT_NE(Row(24).find("Alt-X Exit"), std::string::npos);
}

TEST_F(ViewsTest, WindowDrawsFrameTitleAndShadow) {
  auto* w = new TWindow(TRect(10, 3, 40, 13), "Notes", 1);
  TProgram::DeskTop->Insert(w);
  Paint();
  // The desktop starts at row 1, so the window's top is screen row 4.
  std::string top = Row(4);
  EXPECT_NE(top.find("╔"), std::string::npos) << top;
  EXPECT_NE(top.find(" Notes "), std::string::npos) << top;
  EXPECT_NE(top.find("[■]"), std::string::npos) << top;
  EXPECT_NE(top.find("[↑]"), std::string::npos) << top;
  EXPECT_EQ(screen.AttrAt(10, 4), 0x1F);   // active frame of a blue window
  EXPECT_EQ(screen.AttrAt(40, 6), 0x08);   // shadow right of the window
  EXPECT_EQ(screen.AttrAt(12, 14), 0x08);  // shadow below
  EXPECT_NE(Row(13).find("═─┘"), std::string::npos) << Row(13);  // resize corner
}

TEST_F(ViewsTest, InactiveWindowHasSingleFrame) {
  auto* back = new TWindow(TRect(0, 0, 30, 10), "Back", 1);
  auto* front = new TWindow(TRect(40, 0, 70, 10), "Front", 2);
  TProgram::DeskTop->Insert(back);
  TProgram::DeskTop->Insert(front);
  Paint();
  EXPECT_EQ(Row(1).substr(0, 3), "┌");
  EXPECT_EQ(screen.AttrAt(0, 1), 0x17);
  EXPECT_NE(Row(1).find("╔"), std::string::npos);
  EXPECT_EQ(TProgram::DeskTop->Current, front);
}

TEST_F(ViewsTest, FocusedEventsGoThroughPreFocusedAndPostPhases) {
  std::vector<std::string> log;
  auto* w = new TWindow(TRect(0, 0, 40, 10), "W", 1);
  w->Insert(new Probe(TRect(1, 1, 5, 2), log, "post", ofPostProcess));
  w->Insert(new Probe(TRect(1, 2, 5, 3), log, "focused"));
  w->Insert(new Probe(TRect(1, 3, 5, 4), log, "pre", ofPreProcess));
  TProgram::DeskTop->Insert(w);
  log.clear();
  screen.PushKey('x');
  RunScript();
  // Only "focused" can be selected, so it is the current view.
  EXPECT_EQ(log, (std::vector<std::string>{"pre:key", "focused:key", "post:key"}));
}

TEST_F(ViewsTest, ClearedEventStopsAtTheView) {
  std::vector<std::string> log;
  auto* w = new TWindow(TRect(0, 0, 40, 10), "W", 1);
  auto* post = new Probe(TRect(1, 1, 5, 2), log, "post", ofPostProcess);
  auto* focused = new Probe(TRect(1, 2, 5, 3), log, "focused");
  focused->Consume = true;
  w->Insert(post);
  w->Insert(focused);
  TProgram::DeskTop->Insert(w);
  log.clear();
  screen.PushKey(kbEnter);
  RunScript();
  EXPECT_EQ(log, (std::vector<std::string>{"focused:key"}));
}

TEST_F(ViewsTest, MouseGoesToTheTopmostViewUnderIt) {
  std::vector<std::string> log;
  auto* back = new TWindow(TRect(0, 0, 30, 10), "Back", 1);
  back->Insert(new Probe(TRect(1, 1, 29, 9), log, "back"));
  auto* front = new TWindow(TRect(20, 0, 50, 10), "Front", 2);
  front->Insert(new Probe(TRect(1, 1, 29, 9), log, "front"));
  TProgram::DeskTop->Insert(back);
  TProgram::DeskTop->Insert(front);
  log.clear();
  screen.PushClick({25, 5});  // covered part of Back: Front gets it
  RunScript();
  EXPECT_EQ(log, (std::vector<std::string>{"front:mouse"}));
  EXPECT_EQ(TProgram::DeskTop->Current, front);

  log.clear();
  screen.PushClick({5, 5});  // Back comes to the front; the click selects it
  RunScript();
  EXPECT_EQ(TProgram::DeskTop->Current, back);
  EXPECT_EQ(TProgram::DeskTop->First(), back);
}

TEST_F(ViewsTest, BroadcastsReachEverySubview) {
  std::vector<std::string> log;
  auto* w = new TWindow(TRect(0, 0, 40, 10), "W", 1);
  w->Insert(new Probe(TRect(1, 1, 5, 2), log, "a", 0));
  w->Insert(new Probe(TRect(1, 2, 5, 3), log, "b"));
  TProgram::DeskTop->Insert(w);
  Message(w, evBroadcast, 100, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"b:broadcast", "a:broadcast"}));
}

TEST_F(ViewsTest, TabMovesFocusInInsertionOrder) {
  std::vector<std::string> log;
  auto* w = new TWindow(TRect(0, 0, 40, 10), "W", 1);
  auto* a = new Probe(TRect(1, 1, 5, 2), log, "a");
  auto* b = new Probe(TRect(1, 2, 5, 3), log, "b");
  auto* c = new Probe(TRect(1, 3, 5, 4), log, "c");
  w->Insert(a);
  w->Insert(b);
  w->Insert(c);
  w->SetCurrent(a, SelectMode::Normal);
  TProgram::DeskTop->Insert(w);
  screen.PushKey(kbTab);
  RunScript();
  EXPECT_EQ(w->Current, b);
  screen.PushKey(kbTab);
  screen.PushKey(kbTab);
  RunScript();
  EXPECT_EQ(w->Current, a);  // wraps around
  screen.PushKey(kbShiftTab);
  RunScript();
  EXPECT_EQ(w->Current, c);
}

}  // namespace
