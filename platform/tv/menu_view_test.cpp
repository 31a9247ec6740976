// SPDX-License-Identifier: BSD-2-Clause
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "platform/screen/cp437.h"
#include "platform/screen/headless_screen.h"
#include "platform/screen/key_codes.h"
#include "platform/tv/menu_view.h"
#include "platform/tv/program.h"
#include "platform/tv/status_line.h"

namespace {

using textscreen::InputEvent;
using textscreen::InputType;

// The test menu's commands, below 256 so that they can be disabled.
constexpr std::uint16_t cmNew = 100, cmOpen = 101, cmSave = 102, cmUndo = 110, cmCopy = 111, cmPaste = 112,
                        cmTile = 120, cmCascade = 121, cmStatusKey = 130;
// Ends a run once its script is used up; never logged.
constexpr std::uint16_t cmEndScript = 250;

constexpr std::uint16_t hcFile = 10, hcNew = 11, hcOpen = 12, hcSave = 13, hcEdit = 20, hcUndo = 21, hcCopy = 22,
                        hcPaste = 23, hcWindow = 30, hcTile = 31, hcCascade = 32;

// Records the commands that come through all the application's event
// phases, whether posted or made from a key on the way.
class CommandLog : public TView {
 public:
  explicit CommandLog(std::vector<std::uint16_t>& log) : TView(TRect(0, 0, 0, 0)), log_(log) {
    Options |= ofPostProcess;
    EventMask = evCommand;
  }
  void Draw() override {}
  void HandleEvent(TEvent& event) override { log_.push_back(event.Command); }

 private:
  std::vector<std::uint16_t>& log_;
};

// The bar reads " File  Edit  Window ". The File box spans columns 1-15,
// rows 1-8: New 2, Open 3, Save 5, Exit 7; the Edit box columns 7-15:
// Undo 2, Copy 4, Paste 5.
class MenuApp : public TApplication {
 public:
  explicit MenuApp(textscreen::HeadlessScreen& s) : TApplication(s) {
    InitProgram();
    Insert(new CommandLog(Commands));
  }

  void InitMenuBar() override {
    TRect r = GetExtent();
    r.B.Y = r.A.Y + 1;
    MenuBar = new TMenuBar(
        r, NewMenu(
               NewSubMenu("~F~ile", hcFile,
                          NewMenu(NewItem("~N~ew", "", kbNoKey, cmNew, hcNew,
                                  NewItem("~O~pen", "F3", kbF3, cmOpen, hcOpen,
                                  NewLine(
                                  NewItem("~S~ave", "F2", kbF2, cmSave, hcSave,
                                  NewLine(
                                  NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, hcNoContext, nullptr))))))),
               NewSubMenu("~E~dit", hcEdit,
                          NewMenu(NewItem("~U~ndo", "", kbNoKey, cmUndo, hcUndo,
                                  NewLine(
                                  NewItem("~C~opy", "", kbNoKey, cmCopy, hcCopy,
                                  NewItem("~P~aste", "", kbNoKey, cmPaste, hcPaste, nullptr))))),
               NewSubMenu("~W~indow", hcWindow,
                          NewMenu(NewItem("~T~ile", "", kbNoKey, cmTile, hcTile,
                                  NewItem("C~a~scade", "", kbNoKey, cmCascade, hcCascade, nullptr))),
                          nullptr)))));
  }

  // F10 opens the menu and F9 gives a command only on the empty desktop;
  // F1 asks for help anywhere.
  void InitStatusLine() override {
    TRect r = GetExtent();
    r.A.Y = r.B.Y - 1;
    StatusLine = new TStatusLine(
        r, NewStatusDef(hcNoContext, hcNoContext,
                        NewStatusKey("~F10~ Menu", kbF10, cmMenu,
                        NewStatusKey("", kbF9, cmStatusKey, NewStatusKey("", kbF1, cmHelp, nullptr))),
           NewStatusDef(hcSave, hcSave, NewStatusKey("~F1~ Help \xB3 Writes the file", kbF1, cmHelp, nullptr),
           NewStatusDef(0, 0xFFFF, NewStatusKey("", kbF1, cmHelp, nullptr), nullptr))));
  }

  // Where a program opens context help: notes the context it would show.
  void GetEvent(TEvent& event) override {
    TApplication::GetEvent(event);
    if (event.What == evCommand && event.Command == cmHelp) {
      HelpAsked.push_back(GetHelpCtx());
      ClearEvent(event);
    }
  }

  void HandleEvent(TEvent& event) override {
    if (event.What == evCommand && event.Command == cmEndScript) {
      EndModal(cmQuit);
      ClearEvent(event);
      return;
    }
    TApplication::HandleEvent(event);
  }

  std::vector<std::uint16_t> Commands;
  std::vector<std::uint16_t> HelpAsked;
};

// Input, in steps of one or more events.
using Script = std::vector<InputEvent>;

// The columns a UTF-8 string takes on the screen.
int Columns(const std::string& utf8) {
  int n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

Script Key(std::uint16_t code) { return {InputEvent::KeyDown(code)}; }
Script Type(char c) {
  textscreen::KeyStroke k = textscreen::KeyForChar(static_cast<std::uint8_t>(c));
  return {InputEvent::KeyDown(k.Code, k.Shift)};
}
InputEvent Mouse(InputType type, int x, int y) {
  InputEvent e;
  e.Type = type;
  e.Where = {x, y};
  e.Buttons = type == InputType::MouseUp ? 0 : 1;
  return e;
}
Script Click(int x, int y) { return {Mouse(InputType::MouseDown, x, y), Mouse(InputType::MouseUp, x, y)}; }
Script Drag(int x0, int y0, int x1, int y1) {
  return {Mouse(InputType::MouseDown, x0, y0), Mouse(InputType::MouseMove, x1, y1), Mouse(InputType::MouseUp, x1, y1)};
}

// Names a table's cases after their `name`.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& p) const {
    return p.param.name;
  }
};

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() : app(screen) {
    TView::GetCommands(savedCommands_);
    TView::DisableCommand(cmPaste);
    screen.OnInputExhausted([this] { ScriptUsedUp(); });
  }
  ~MenuTest() override {
    TView::SetCommands(savedCommands_);
    TView::CommandSetChanged = false;
  }

  void Push(const std::vector<Script>& steps) {
    for (const Script& step : steps)
      for (const InputEvent& e : step) screen.PushEvent(e);
  }

  // Runs the application until its script is used up. `atRest` looks at
  // the program once it has gone idle and drawn everything, while the
  // menu is still as the script left it.
  void RunScript(const std::vector<Script>& steps, std::function<void()> atRest = {}) {
    Push(steps);
    atRest_ = std::move(atRest);
    starved_ = 0;
    app.Run();
  }

  // Columns x to x+n-1 of row y, as UTF-8.
  std::string Text(int x, int y, int n) const {
    std::string out;
    for (int i = x; i < x + n; ++i) {
      char buf[4];
      int len = 0;
      textscreen::AppendUtf8(textscreen::Cp437ToUnicode(screen.Shown().At(i, y).Char), buf, len);
      out.append(buf, static_cast<std::size_t>(len));
    }
    return out;
  }
  std::uint8_t Attr(int x, int y) const { return screen.AttrAt(x, y); }
  TMenuItem* EditItem(int i) const {
    TMenuItem* p = TProgram::MenuBar->Menu->Items->Next->SubMenu->Items;
    while (i-- > 0) p = p->Next;
    return p;
  }

  textscreen::HeadlessScreen screen;
  MenuApp app;

 private:
  // The first wait for input comes before the idle pass that brings the
  // status line up to date; the second sees the screen complete.
  void ScriptUsedUp() {
    if (++starved_ < 2) return;
    if (atRest_) std::exchange(atRest_, nullptr)();
    TEvent end;
    end.What = evCommand;
    end.Command = cmEndScript;
    app.PutEvent(end);
  }

  TCommandSet savedCommands_;
  std::function<void()> atRest_;
  int starved_ = 0;
};

// ---- Drawing

TEST_F(MenuTest, BarShowsItemsWithTheirLetters) {
  app.UpdateScreen();
  EXPECT_EQ(Text(0, 0, 22), "  File  Edit  Window  ");
  EXPECT_EQ(Attr(0, 0), 0x70);
  EXPECT_EQ(Attr(2, 0), 0x74);  // F
  EXPECT_EQ(Attr(3, 0), 0x70);
  EXPECT_EQ(Attr(8, 0), 0x74);  // E
}

TEST_F(MenuTest, BoxShowsFrameSeparatorsKeyTextAndHighlight) {
  RunScript({Key(kbF10)}, [&] {
    EXPECT_EQ(Text(1, 1, 15), "┌─────────────┐");
    EXPECT_EQ(Text(1, 2, 15), "│ New         │");
    EXPECT_EQ(Text(1, 3, 15), "│ Open     F3 │");
    EXPECT_EQ(Text(1, 4, 15), "├─────────────┤");
    EXPECT_EQ(Text(1, 5, 15), "│ Save     F2 │");
    EXPECT_EQ(Text(1, 7, 15), "│ Exit  Alt-X │");
    EXPECT_EQ(Text(1, 8, 15), "└─────────────┘");
    EXPECT_EQ(Attr(2, 0), 0x24);  // the bar's File, selected, its letter
    EXPECT_EQ(Attr(3, 0), 0x20);
    EXPECT_EQ(Attr(1, 1), 0x70);  // frame
    EXPECT_EQ(Attr(2, 2), 0x20);  // New, selected
    EXPECT_EQ(Attr(3, 2), 0x24);
    EXPECT_EQ(Attr(3, 3), 0x74);  // Open's letter
    EXPECT_EQ(Attr(4, 3), 0x70);
    EXPECT_EQ(Attr(4, 7), 0x74);  // Exit's x
    EXPECT_EQ(Attr(16, 3), 0x08);  // shadow on the right
    EXPECT_EQ(Attr(5, 9), 0x08);   // and below
  });
}

TEST_F(MenuTest, DisabledItemIsGreyed) {
  RunScript({Key(kbAltE)}, [&] {
    EXPECT_EQ(Text(7, 5, 9), "│ Paste │");
    EXPECT_EQ(Attr(9, 4), 0x74);  // Copy's letter
    EXPECT_EQ(Attr(9, 5), 0x78);  // Paste: no letter colour
    EXPECT_EQ(Attr(11, 5), 0x78);
  });
  RunScript({Key(kbAltE), Key(kbEnd)}, [&] { EXPECT_EQ(Attr(9, 5), 0x28); });
}

TEST(MenuBoxTest, IsSizedToItsItemsAndKeptInsideTheLimits) {
  TMenu* menu = NewMenu(NewItem("~L~ong item name", "Ctrl-F9", kbNoKey, 1, 0, NewLine(nullptr)));
  TMenuBox box(TRect(75, 23, 80, 25), menu, nullptr);
  // "Long item name" and "Ctrl-F9" two apart, a blank and the frame each side.
  EXPECT_EQ(box.GetBounds(), TRect(80 - 27, 25 - 4, 80, 25));
  EXPECT_TRUE(box.GetState(sfShadow));
  DisposeMenu(menu);
}

// ---- Opening, and the help context of what is highlighted

struct OpenCase {
  const char* name;
  std::vector<Script> script;
  int boxLeft;  // -1: no box open
  std::string firstRow;
  std::uint16_t helpCtx;
};

class MenuOpenTest : public MenuTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(MenuOpenTest, OpensTheBoxAndFollowsTheHighlightedContext) {
  const OpenCase& c = GetParam();
  RunScript(c.script, [&] {
    if (c.boxLeft >= 0) {
      EXPECT_EQ(Text(c.boxLeft, 2, Columns(c.firstRow)), c.firstRow);
    } else {
      EXPECT_EQ(Text(1, 2, 3), "░░░");
    }
    EXPECT_EQ(app.GetHelpCtx(), c.helpCtx);
  });
  EXPECT_EQ(app.Commands, std::vector<std::uint16_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuOpenTest,
    ::testing::Values(OpenCase{"F10", {Key(kbF10)}, 1, "│ New", hcNew},
                      OpenCase{"AltLetter", {Key(kbAltE)}, 7, "│ Undo", hcUndo},
                      OpenCase{"AltLetterThenDown", {Key(kbAltW), Key(kbDown)}, 13, "│ Tile", hcCascade},
                      OpenCase{"DownSkipsSeparator", {Key(kbF10), Key(kbDown), Key(kbDown)}, 1, "│ New", hcSave},
                      OpenCase{"ItemWithoutContextShowsItsBox", {Key(kbF10), Key(kbEnd)}, 1, "│ New", hcFile},
                      OpenCase{"ClickOnBarItem", {Click(9, 0)}, 7, "│ Undo", hcUndo},
                      OpenCase{"DragAlongTheBar", {Drag(3, 0, 15, 0)}, 13, "│ Tile", hcTile},
                      OpenCase{"EscBackToTheBar", {Key(kbF10), Key(kbEsc)}, -1, "", hcFile},
                      OpenCase{"EscTwiceCloses", {Key(kbF10), Key(kbEsc), Key(kbEsc)}, -1, "", hcNoContext},
                      OpenCase{"ClickOutsideCloses", {Click(9, 0), Click(40, 12)}, -1, "", hcNoContext},
                      OpenCase{"ClickOnBarBlankDoesNothing", {Click(60, 0)}, -1, "", hcNoContext}),
    CaseName());

TEST_F(MenuTest, StatusLineShowsTheHighlightedItemsHint) {
  RunScript({Key(kbF10), Key(kbDown), Key(kbDown)}, [&] {
    EXPECT_NE(screen.RowText(24).find("F1 Help │ Writes the file"), std::string::npos) << screen.RowText(24);
  });
  TProgram::StatusLine->Update();  // back to the empty desktop's, as when idle
  RunScript({Key(kbF10)}, [&] { EXPECT_EQ(screen.RowText(24).find("Writes"), std::string::npos); });
}

TEST_F(MenuTest, HelpAskedWhileOpenGetsTheHighlightedItemsContext) {
  RunScript({Key(kbF10), Key(kbDown), Key(kbF1), Key(kbRight), Key(kbF1), Key(kbEsc), Key(kbF1)});
  EXPECT_EQ(app.HelpAsked, (std::vector<std::uint16_t>{hcOpen, hcUndo, hcEdit}));
  EXPECT_EQ(app.Commands, std::vector<std::uint16_t>{});
}

// ---- Choosing

struct ChooseCase {
  const char* name;
  std::vector<Script> script;
  std::vector<std::uint16_t> commands;
};

class MenuChooseTest : public MenuTest, public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(MenuChooseTest, DeliversTheChosenCommandAndCloses) {
  RunScript(GetParam().script);
  EXPECT_EQ(app.Commands, GetParam().commands);
  EXPECT_EQ(TProgram::MenuBar->Current, nullptr);
  EXPECT_EQ(TView::TheTopView, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuChooseTest,
    ::testing::Values(
        ChooseCase{"DownEnter", {Key(kbF10), Key(kbDown), Key(kbEnter)}, {cmOpen}},
        ChooseCase{"DownSkipsSeparator", {Key(kbF10), Key(kbDown), Key(kbDown), Key(kbEnter)}, {cmSave}},
        ChooseCase{"UpWrapsToTheLast", {Key(kbF10), Key(kbUp), Key(kbEnter)}, {cmQuit}},
        ChooseCase{"EndThenHome", {Key(kbF10), Key(kbEnd), Key(kbHome), Key(kbEnter)}, {cmNew}},
        ChooseCase{"RightOpensTheNextBox", {Key(kbF10), Key(kbRight), Key(kbEnter)}, {cmUndo}},
        ChooseCase{"LeftWrapsToTheLastBox", {Key(kbF10), Key(kbLeft), Key(kbDown), Key(kbEnter)}, {cmCascade}},
        ChooseCase{"BarArrowsAfterEsc", {Key(kbF10), Key(kbEsc), Key(kbRight), Key(kbDown), Key(kbEnter)}, {cmUndo}},
        ChooseCase{"AltLetterSwitchesBoxes", {Key(kbAltF), Key(kbAltW), Key(kbEnter)}, {cmTile}},
        ChooseCase{"Letter", {Key(kbAltE), Type('c')}, {cmCopy}},
        ChooseCase{"UpperCaseLetter", {Key(kbAltW), Type('A')}, {cmCascade}},
        ChooseCase{"LetterOnTheBar", {Key(kbF10), Key(kbEsc), Type('e'), Type('u')}, {cmUndo}},
        ChooseCase{"HotKeyWhileOpen", {Key(kbF10), Key(kbF2)}, {cmSave}},
        // While a menu is open the status line serves the highlighted item's
        // context, where F10 and F9 are not bound: the menu stays open.
        ChooseCase{"F10OfTheDesktopContextIsUnboundWhileOpen", {Key(kbF10), Key(kbF10), Key(kbEnter)}, {cmNew}},
        ChooseCase{"StatusKeyOfTheDesktopContextIsUnboundWhileOpen", {Key(kbF10), Key(kbF9), Key(kbEnter)}, {cmNew}},
        ChooseCase{"EscThenEscChoosesNothing", {Key(kbF10), Key(kbEsc), Key(kbEsc), Key(kbEnter)}, {}},
        ChooseCase{"DisabledLetterDoesNothing", {Key(kbAltE), Type('p')}, {}},
        ChooseCase{"EnterOnDisabledDoesNothing", {Key(kbAltE), Key(kbEnd), Key(kbEnter)}, {}},
        ChooseCase{"ReopensOnTheLastChoice", {Key(kbF10), Key(kbDown), Key(kbEnter), Key(kbF10), Key(kbEnter)},
                   {cmOpen, cmOpen}}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Mouse, MenuChooseTest,
    ::testing::Values(ChooseCase{"ClickBarThenItem", {Click(9, 0), Click(10, 4)}, {cmCopy}},
                      ChooseCase{"DragFromBarToItem", {Drag(3, 0, 4, 5)}, {cmSave}},
                      ChooseCase{"ReleaseOnDisabled", {Click(9, 0), Click(10, 5)}, {}},
                      ChooseCase{"ReleaseOnSeparator", {Click(3, 0), Click(4, 4)}, {}},
                      ChooseCase{"ClickOtherBarItemThenItem", {Click(3, 0), Click(9, 0), Click(9, 2)}, {cmUndo}},
                      ChooseCase{"ClickOutsideThenEnter", {Click(3, 0), Click(40, 12), Key(kbEnter)}, {}},
                      ChooseCase{"ReleaseOutsideCloses", {Drag(3, 0, 40, 12), Key(kbEnter)}, {}}),
    CaseName());

TEST_F(MenuTest, BoxRunOnItsOwnReturnsTheChosenCommand) {
  TMenu* menu = NewMenu(NewItem("~O~ne", "", kbNoKey, cmTile, hcNoContext,
                        NewItem("~T~wo", "", kbNoKey, cmCascade, hcNoContext, nullptr)));
  struct Case {
    std::vector<Script> script;
    std::uint16_t result;
  };
  for (const Case& c : {Case{{Key(kbDown), Key(kbEnter)}, cmCascade}, Case{{Type('o')}, cmTile}, Case{{Key(kbEsc)}, 0}}) {
    auto* box = new TMenuBox(TRect(30, 5, 80, 24), menu, nullptr);
    Push(c.script);
    EXPECT_EQ(app.ExecView(box), c.result);
    Destroy(box);
  }
  EXPECT_EQ(app.Commands, std::vector<std::uint16_t>{});
  DisposeMenu(menu);
}

// ---- Hot keys, with the menu closed

struct HotKeyCase {
  const char* name;
  std::uint16_t key;
  std::uint16_t disabled;  // a command disabled first, 0 for none
  std::vector<std::uint16_t> commands;
};

class MenuHotKeyTest : public MenuTest, public ::testing::WithParamInterface<HotKeyCase> {};

TEST_P(MenuHotKeyTest, IssuesTheCommandOnlyWhenEnabled) {
  if (GetParam().disabled) TView::DisableCommand(GetParam().disabled);
  RunScript({Key(GetParam().key)});
  EXPECT_EQ(app.Commands, GetParam().commands);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuHotKeyTest,
                         ::testing::Values(HotKeyCase{"F2", kbF2, 0, {cmSave}},
                                           HotKeyCase{"F3", kbF3, 0, {cmOpen}},
                                           HotKeyCase{"AltX", kbAltX, 0, {cmQuit}},
                                           HotKeyCase{"F2Disabled", kbF2, cmSave, {}},
                                           HotKeyCase{"AltXDisabled", kbAltX, cmQuit, {}},
                                           HotKeyCase{"NoSuchKey", kbF8, 0, {}}),
                         CaseName());

TEST_F(MenuTest, CommandSetChangeRegreysTheItems) {
  TView::DisableCommand(cmCopy);
  TView::EnableCommand(cmPaste);
  Message(&app, evBroadcast, cmCommandSetChanged, nullptr);
  EXPECT_TRUE(EditItem(2)->Disabled);
  EXPECT_FALSE(EditItem(3)->Disabled);
}

TEST_F(MenuTest, BarIsAPreProcessViewThatGrowsWithTheScreen) {
  EXPECT_TRUE(TProgram::MenuBar->Options & ofPreProcess);
  EXPECT_EQ(TProgram::MenuBar->GrowMode, gfGrowHiX);
}

}  // namespace
