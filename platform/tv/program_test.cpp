// SPDX-License-Identifier: BSD-2-Clause
#include <gtest/gtest.h>

#include "platform/tv/test_app.h"
#include "platform/tv/window.h"

namespace {

using ProgramTest = AppTest;

// A dialog that counts the keys its focused view gets.
class KeyCounter : public TView {
 public:
  KeyCounter(const TRect& r, int& count) : TView(r), count_(count) { Options |= ofSelectable; }
  void HandleEvent(TEvent& e) override {
    if (e.What == evKeyDown && e.CharCode() >= 'a' && e.CharCode() <= 'z') {
      ++count_;
      ClearEvent(e);
    }
  }
  int& count_;
};

TEST_F(ProgramTest, StatusLineGetsKeysBeforeTheFocusedViewOfAModalDialog) {
  int keys = 0;
  auto* d = new TDialog(TRect(0, 0, 30, 8), "D");
  d->Insert(new KeyCounter(TRect(1, 1, 10, 2), keys));
  screen.PushKey('a');
  screen.PushKey(kbAltX);  // the status line turns it into cmQuit before the dialog sees it
  screen.PushKey(kbEsc);
  TProgram::DeskTop->ExecView(d);
  Destroy(d);
  EXPECT_EQ(keys, 1);
}

TEST_F(ProgramTest, DisabledCommandsAreGreyedAndTheirKeysDoNothing) {
  TView::DisableCommand(cmQuit);
  app.Idle();
  Paint();
  std::size_t at = Row(24).find("Alt-X");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(screen.AttrAt(7, 24), 0x78);  // "Exit" in the disabled colour
  screen.OnInputExhausted(nullptr);
  screen.PushKey(kbAltX);
  TEvent e;
  app.GetEvent(e);
  EXPECT_EQ(e.What, evKeyDown);  // not turned into a command
  TView::EnableCommand(cmQuit);
  app.Idle();
  Paint();
  EXPECT_EQ(screen.AttrAt(7, 24), 0x70);
  EXPECT_EQ(screen.AttrAt(2, 24), 0x74);  // the highlighted "Alt-X"
}

TEST_F(ProgramTest, ModalRunsNestAndEndInOrder) {
  // F5 in the outer dialog runs the inner one; F6 ends the outer one with cmOK.
  class Opener : public TView {
   public:
    Opener(TDialog* in, std::vector<std::uint16_t>& r) : TView(TRect(1, 1, 2, 2)), inner_(in), results_(r) {
      Options |= ofSelectable;
    }
    void HandleEvent(TEvent& e) override {
      if (e.What != evKeyDown) return;
      if (e.KeyCode == kbF5) results_.push_back(TProgram::DeskTop->ExecView(inner_));
      if (e.KeyCode == kbF6) EndModal(cmOK);
      if (e.KeyCode == kbF5 || e.KeyCode == kbF6) ClearEvent(e);
    }
    TDialog* inner_;
    std::vector<std::uint16_t>& results_;
  };
  auto* outer = new TDialog(TRect(0, 0, 40, 10), "Outer");
  auto* inner = new TDialog(TRect(5, 2, 30, 8), "Inner");
  std::vector<std::uint16_t> results;
  outer->Insert(new Opener(inner, results));
  screen.PushKey(kbF5);
  screen.PushKey(kbF6);  // inside the inner dialog: not for the outer one's view
  screen.PushKey(kbEsc);  // ends the inner one
  screen.PushKey(kbF6);
  EXPECT_EQ(TProgram::DeskTop->ExecView(outer), cmOK);
  EXPECT_EQ(results, (std::vector<std::uint16_t>{cmCancel}));
  EXPECT_EQ(TView::TheTopView, nullptr);
  Destroy(inner);
  Destroy(outer);
}

TEST_F(ProgramTest, ValidViewRefusesUnderLowMemoryAndInvalidViews) {
  TMemoryCap::SimulateLowMemory(true);
  EXPECT_EQ(app.ValidView(new TWindow(TRect(0, 0, 20, 6), "x", 0)), nullptr);
  TMemoryCap::SimulateLowMemory(false);
  auto* ok = new TWindow(TRect(0, 0, 20, 6), "x", 0);
  EXPECT_EQ(app.ValidView(ok), ok);
  Destroy(ok);
  class Invalid : public TView {
   public:
    Invalid() : TView(TRect(0, 0, 1, 1)) {}
    bool Valid(std::uint16_t) override { return false; }
  };
  EXPECT_EQ(app.ValidView(new Invalid), nullptr);
  EXPECT_EQ(app.ValidView(nullptr), nullptr);
}

TEST_F(ProgramTest, HelpContextComesFromTheInnermostFocusedView) {
  auto* w = new TWindow(TRect(0, 0, 30, 8), "W", 1);
  w->HelpCtx = 30;
  auto* v = new KeyCounter(TRect(1, 1, 5, 2), *new int(0));
  w->Insert(v);
  TProgram::DeskTop->Insert(w);
  EXPECT_EQ(app.GetHelpCtx(), 30);
  v->HelpCtx = 100;
  EXPECT_EQ(app.GetHelpCtx(), 100);
  delete &v->count_;
}

TEST_F(ProgramTest, CursorShowsOnlyWhereItsViewIsUncovered) {
  auto* w = new TWindow(TRect(0, 0, 30, 8), "W", 1);
  auto* v = new KeyCounter(TRect(1, 1, 20, 2), *new int(0));
  w->Insert(v);
  TProgram::DeskTop->Insert(w);
  v->SetCursor(3, 0);
  v->ShowCursor();
  Paint();
  EXPECT_TRUE(screen.ShownCursor().Visible);
  EXPECT_EQ(screen.ShownCursor().Where, (textscreen::Point{4, 2}));
  v->HideCursor();
  Paint();
  EXPECT_FALSE(screen.ShownCursor().Visible);
  delete &v->count_;
}

TEST_F(ProgramTest, ScreenResizeReflowsTheBars) {
  screen.PushResize({100, 30});
  TEvent e;
  app.GetEvent(e);
  Paint();
  EXPECT_EQ(TProgram::DeskTop->Size, (TPoint{100, 28}));
  EXPECT_NE(Row(29).find("Alt-X Exit"), std::string::npos);
  EXPECT_EQ(screen.Shown().GetSize(), (textscreen::Size{100, 30}));
}

TEST_F(ProgramTest, IdleWaitsForTheNextSecondAndNeverSpins) {
  screen.OnInputExhausted(nullptr);
  screen.Clock().SetTimeOfDay({10, 0, 0, 40});
  TEvent e;
  app.GetEvent(e);
  EXPECT_EQ(e.What, evNothing);
  EXPECT_EQ(screen.Clock().MonotonicMs(), 600);  // slept to the start of the next second
  EXPECT_EQ(screen.GetClock().Now().Second, 1);
}

TEST_F(ProgramTest, ToneCallsShowTheScreenFirst) {
  auto* w = new TWindow(TRect(0, 0, 30, 8), "Tone", 1);
  TProgram::DeskTop->Insert(w);
  int flushesBefore = screen.FlushCount();
  Sound(440);
  Delay(100);
  NoSound();
  EXPECT_GT(screen.FlushCount(), flushesBefore);
  EXPECT_NE(Row(1).find("Tone"), std::string::npos);
  EXPECT_EQ(screen.Recorder().Tones(), (std::vector<textscreen::Tone>{{440, 0, 100}}));
}

}  // namespace
