// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/button.h"

#include <algorithm>

#include "platform/tv/controls_test_support.h"

namespace {

using textscreen::InputType;

// Not cmOK and cmCancel: the test script ends with Esc, which a dialog
// turns into cmCancel.
constexpr std::uint16_t cmProbe = 150, cmFirst = 151, cmSecond = 152;

class ButtonTest : public DialogTest {
 protected:
  ButtonTest() {
    holder = new FocusHolder(TRect(1, 1, 2, 2));
    eater = new FocusHolder(TRect(1, 2, 2, 3), true);
    dialog->Insert(holder);
    dialog->Insert(eater);
    ok = new TButton(TRect(5, 2, 15, 4), "~O~K", cmFirst, bfDefault);
    cancel = new TButton(TRect(20, 2, 32, 4), "~C~ancel", cmSecond, bfNormal);
    dialog->Insert(ok);
    dialog->Insert(cancel);
  }
  void ShowFocused(TView* v) {
    ShowDialog();
    v->Select();
    Paint();
  }
  int Issued(std::uint16_t command) const {
    return static_cast<int>(std::count(app.Commands.begin(), app.Commands.end(), command));
  }

  FocusHolder* holder;
  FocusHolder* eater;
  TButton* ok;
  TButton* cancel;
};

TEST_F(ButtonTest, DrawsFaceTitleAndShadow) {
  ShowFocused(holder);
  EXPECT_EQ(ViewRow(ok, 0), "    OK   \xDC");
  EXPECT_EQ(ViewRow(ok, 1), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
  EXPECT_EQ(ViewRow(cancel, 0), "   Cancel  \xDC");
}

TEST_F(ButtonTest, ColoursOfAGrayDialog) {
  ShowFocused(holder);
  EXPECT_EQ(ViewAttr(cancel, 1, 0), 0x20);  // normal: black on green
  EXPECT_EQ(ViewAttr(cancel, 3, 0), 0x2E);  // its shortcut letter: yellow
  EXPECT_EQ(ViewAttr(cancel, 0, 0), 0x70);  // margin and shadow: black on the gray
  EXPECT_EQ(ViewAttr(cancel, 11, 0), 0x70);
  EXPECT_EQ(ViewAttr(cancel, 5, 1), 0x70);
  EXPECT_EQ(ViewAttr(ok, 5, 0), 0x2B);  // the default button while no button has the focus

  cancel->Select();
  Paint();
  EXPECT_EQ(ViewAttr(cancel, 1, 0), 0x2F);  // focused
  EXPECT_EQ(ViewAttr(cancel, 3, 0), 0x2E);
  EXPECT_EQ(ViewAttr(ok, 5, 0), 0x20);  // a focused button takes the default role
  EXPECT_FALSE(ok->AmDefault);
  EXPECT_TRUE(cancel->AmDefault);

  holder->Select();
  Paint();
  EXPECT_TRUE(ok->AmDefault);
  EXPECT_FALSE(cancel->AmDefault);
}

TEST_F(ButtonTest, DisabledCommandGreysTheButtonUntilEnabled) {
  TView::DisableCommand(cmProbe);
  auto* probe = new TButton(TRect(35, 2, 45, 4), "~P~robe", cmProbe, bfNormal);
  dialog->Insert(probe);
  ShowFocused(holder);
  EXPECT_EQ(ViewAttr(probe, 1, 0), 0x78);
  EXPECT_EQ(ViewAttr(probe, 2, 0), 0x78);  // the shortcut letter too
  screen.PushClick(At(probe, 3, 0));
  Press(kbAltP);
  RunScript();
  EXPECT_EQ(Issued(cmProbe), 0);

  TView::EnableCommand(cmProbe);
  RunScript();  // idle passes broadcast the change
  EXPECT_FALSE(probe->GetState(sfDisabled));
  EXPECT_EQ(ViewAttr(probe, 1, 0), 0x20);
  screen.PushClick(At(probe, 3, 0));
  RunScript();
  EXPECT_EQ(Issued(cmProbe), 1);
}

struct HotKeyCase {
  const char* name;
  int focus;  // 0 the plain holder, 1 the holder that eats keys, 2 Cancel
  std::uint16_t key;
  std::uint16_t expected;  // 0: no button pressed
};

class ButtonHotKeyTest : public ButtonTest, public ::testing::WithParamInterface<HotKeyCase> {};

TEST_P(ButtonHotKeyTest, PressesTheRightButton) {
  const HotKeyCase& c = GetParam();
  TView* focus[] = {holder, eater, cancel};
  ShowFocused(focus[c.focus]);
  Press(c.key);
  RunScript();
  int okCount = Issued(cmFirst), cancelCount = Issued(cmSecond);
  EXPECT_EQ(okCount, c.expected == cmFirst ? 1 : 0);
  EXPECT_EQ(cancelCount, c.expected == cmSecond ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    ButtonKeys, ButtonHotKeyTest,
    ::testing::Values(HotKeyCase{"AltLetterEvenWhenFocusTakesKeys", 1, kbAltC, cmSecond},
                      HotKeyCase{"AltLetterOfDefault", 0, kbAltO, cmFirst},
                      HotKeyCase{"PlainLetterAfterTheFocusedView", 0, 'c', cmSecond},
                      HotKeyCase{"CapitalLetter", 0, 'C', cmSecond},
                      HotKeyCase{"PlainLetterTakenByTheFocusedView", 1, 'c', 0},
                      HotKeyCase{"SpaceOnTheFocusedButton", 2, kbSpace, cmSecond},
                      HotKeyCase{"SpaceWhenNoButtonIsFocused", 0, kbSpace, 0},
                      HotKeyCase{"EnterPressesTheDefault", 0, kbEnter, cmFirst},
                      HotKeyCase{"EnterPressesTheFocusedButton", 2, kbEnter, cmSecond},
                      HotKeyCase{"OtherLetter", 0, 'x', 0}),
    [](const ::testing::TestParamInfo<HotKeyCase>& param) { return std::string(param.param.name); });

TEST_F(ButtonTest, ClickPressesWithoutTakingTheFocus) {
  ShowFocused(holder);
  screen.PushClick(At(cancel, 3, 0));
  RunScript();
  EXPECT_EQ(Issued(cmSecond), 1);
  EXPECT_EQ(dialog->Current, holder);
}

TEST_F(ButtonTest, GrabFocusButtonTakesTheFocusWhenClicked) {
  auto* grab = new TButton(TRect(35, 2, 45, 4), "~G~rab", cmProbe, bfGrabFocus);
  dialog->Insert(grab);
  ShowFocused(holder);
  screen.PushClick(At(grab, 3, 0));
  RunScript();
  EXPECT_EQ(Issued(cmProbe), 1);
  EXPECT_EQ(dialog->Current, grab);
}

TEST_F(ButtonTest, ClicksOnTheMarginOrShadowDoNothing) {
  ShowFocused(holder);
  screen.PushClick(At(cancel, 0, 0));  // left margin
  screen.PushClick(At(cancel, 5, 1));  // the shadow row
  RunScript();
  EXPECT_EQ(Issued(cmSecond), 0);
}

TEST_F(ButtonTest, ReleaseAwayFromTheButtonDoesNotPress) {
  ShowFocused(holder);
  Mouse(InputType::MouseDown, At(cancel, 3, 0));
  Mouse(InputType::MouseMove, At(cancel, 3, 5));
  Mouse(InputType::MouseUp, At(cancel, 3, 5));
  RunScript();
  EXPECT_EQ(Issued(cmSecond), 0);

  // Back over it before the release: pressed after all.
  Mouse(InputType::MouseDown, At(cancel, 3, 0));
  Mouse(InputType::MouseMove, At(cancel, 3, 5));
  Mouse(InputType::MouseMove, At(cancel, 4, 0));
  Mouse(InputType::MouseUp, At(cancel, 4, 0));
  RunScript();
  EXPECT_EQ(Issued(cmSecond), 1);
}

TEST_F(ButtonTest, HeldButtonLooksPressed) {
  ShowFocused(holder);
  std::string top, bottom;
  bool held = false;
  screen.OnInputExhausted([&] {
    if (!held) {
      held = true;
      top = ViewRow(ok, 0);
      bottom = ViewRow(ok, 1);
      Mouse(InputType::MouseUp, At(ok, 3, 0));
    } else {
      Press(kbAltX);
    }
  });
  Mouse(InputType::MouseDown, At(ok, 3, 0));
  app.Run();
  // The face moves one cell right onto its shadow; no shadow is left.
  EXPECT_EQ(top, "     OK   ");
  EXPECT_EQ(bottom, "          ");
  EXPECT_EQ(ViewRow(ok, 0), "    OK   \xDC");  // up again after the release
  EXPECT_EQ(Issued(cmFirst), 1);
}

TEST_F(ButtonTest, BroadcastButtonTellsItsOwner) {
  auto* key = new TButton(TRect(35, 2, 40, 4), "7", cmProbe, bfBroadcast);
  key->Options &= static_cast<std::uint16_t>(~ofSelectable);
  dialog->Insert(key);
  ShowFocused(holder);
  screen.PushClick(At(key, 2, 0));
  Press('7');  // no hot key: the title has no marked letter
  RunScript();
  EXPECT_EQ(log->Count(cmProbe), 1);
  ASSERT_FALSE(log->Seen.empty());
  auto it = std::find_if(log->Seen.begin(), log->Seen.end(), [](const auto& s) { return s.first == cmProbe; });
  EXPECT_EQ(it->second, key);
  EXPECT_EQ(Issued(cmProbe), 0);  // no command event
  EXPECT_EQ(dialog->Current, holder);
}

TEST_F(ButtonTest, PostedCommandCarriesTheButton) {
  void* info = nullptr;
  struct Catcher : TView {
    explicit Catcher(void*& i) : TView(TRect(0, 0, 0, 0)), infoSeen(i) { Options |= ofPostProcess; }
    void HandleEvent(TEvent& e) override {
      if (e.What == evCommand && e.Command == cmProbe) infoSeen = e.InfoPtr;
    }
    void*& infoSeen;
  };
  dialog->Insert(new Catcher(info));
  auto* b = new TButton(TRect(35, 2, 45, 4), "~P~robe", cmProbe, bfNormal);
  dialog->Insert(b);
  ShowFocused(holder);
  Press(kbAltP);
  RunScript();
  EXPECT_EQ(info, b);
}

}  // namespace
