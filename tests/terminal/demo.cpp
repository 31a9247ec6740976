// SPDX-License-Identifier: BSD-2-Clause
// A small program on the windowing framework, for trying it in a real
// terminal and for the tmux tests: a menu bar, a status line, a text
// window with a scroller and scroll bars, a dialog with buttons and a
// sorted list box, and message boxes. Not installed.

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/screen/terminal_screen.h"
#include "platform/tv/button.h"
#include "platform/tv/menu_view.h"
#include "platform/tv/message_box.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/scroller.h"
#include "platform/tv/sorted_collection.h"
#include "platform/tv/sorted_list_box.h"
#include "platform/tv/static_text.h"
#include "platform/tv/status_line.h"
#include "platform/tv/window.h"

namespace {

constexpr std::uint16_t cmNewText = 1000;  // above 255: always enabled
constexpr std::uint16_t cmPickWord = 1001;
constexpr std::uint16_t cmAboutDemo = 1002;

// Sorted strings, for the list box and its incremental search.
class TWordList : public TSortedCollection {
 public:
  TWordList() : TSortedCollection(20, 10) {}
  const void* KeyOf(const TObject* item) const override { return &static_cast<const TStringItem*>(item)->Text; }
  int Compare(const void* a, const void* b) const override {
    return static_cast<const std::string*>(a)->compare(*static_cast<const std::string*>(b));
  }
};

// 100 numbered lines in a scroller.
class TLinesView : public TScroller {
 public:
  TLinesView(const TRect& r, TScrollBar* h, TScrollBar* v) : TScroller(r, h, v) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    SetLimit(120, 100);
  }
  void Draw() override {
    auto color = static_cast<std::uint8_t>(GetColor(1));
    for (int y = 0; y < Size.Y; ++y) {
      TDrawBuffer b;
      b.MoveChar(0, ' ', color, Size.X);
      int line = Delta.Y + y;
      if (line < Limit.Y) {
        std::string text = "Line " + std::to_string(line + 1) + ": the quick brown fox jumps over the lazy dog.";
        if (static_cast<int>(text.size()) > Delta.X) b.MoveStr(0, std::string_view(text).substr(static_cast<std::size_t>(Delta.X)), color);
      }
      WriteLine(0, y, Size.X, 1, b);
    }
  }
};

class TDemoApp : public TApplication {
 public:
  explicit TDemoApp(textscreen::Screen& s) : TApplication(s) { InitProgram(); }

  void InitMenuBar() override {
    TRect r = GetExtent();
    r.B.Y = r.A.Y + 1;
    MenuBar = new TMenuBar(r, NewMenu(
        NewSubMenu("~F~ile", 0, NewMenu(
            NewItem("~N~ew text window", "F3", kbF3, cmNewText, 0,
            NewItem("~P~ick a word...", "F4", kbF4, cmPickWord, 0,
            NewLine(
            NewItem("~A~bout...", "", kbNoKey, cmAboutDemo, 0,
            NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, 0, nullptr)))))),
        NewSubMenu("~W~indow", 0, NewMenu(
            NewItem("~Z~oom", "F5", kbF5, cmZoom, 0,
            NewItem("~N~ext", "F6", kbF6, cmNext, 0,
            NewItem("~S~ize/Move", "Ctrl-F5", kbCtrlF5, cmResize, 0,
            NewItem("~C~lose", "Alt-F3", kbAltF3, cmClose, 0, nullptr))))),
        nullptr))));
  }

  void InitStatusLine() override {
    TRect r = GetExtent();
    r.A.Y = r.B.Y - 1;
    StatusLine = new TStatusLine(r, NewStatusDef(0, 0xFFFF,
        NewStatusKey("~F3~ New", kbF3, cmNewText,
        NewStatusKey("~F4~ Pick", kbF4, cmPickWord,
        NewStatusKey("~F10~ Menu", kbF10, cmMenu,
        NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit, nullptr)))),
        nullptr));
  }

  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Command) {
      case cmNewText: NewTextWindow(); break;
      case cmPickWord: PickWord(); break;
      case cmAboutDemo: MessageBox("\x03The framework demo\r\r\x03Menus, windows, dialogs.", mfInformation | mfOKButton); break;
      default: return;
    }
    ClearEvent(event);
  }

 private:
  void NewTextWindow() {
    ++windows_;
    TRect r(2 + windows_ * 2, 1 + windows_, 52 + windows_ * 2, 15 + windows_);
    auto* w = new TWindow(r, "Text " + std::to_string(windows_), static_cast<short>(windows_ % 10));
    TScrollBar* h = w->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect inside = w->GetExtent();
    inside.Grow(-1, -1);
    w->Insert(new TLinesView(inside, h, v));
    if (ValidView(w)) DeskTop->Insert(w);
  }

  void PickWord() {
    auto* d = new TDialog(TRect(0, 0, 40, 16), "Pick a word");
    d->Options |= ofCentered;
    auto* bar = new TScrollBar(TRect(26, 2, 27, 13));
    d->Insert(bar);
    auto* list = new TSortedListBox(TRect(3, 2, 26, 13), 1, bar);
    auto* words = new TWordList;
    for (const char* w : {"Abstract", "Acre", "Agency", "Appraisal", "Balloon", "Broker", "Capitalization", "Closing",
                          "Deed", "Easement", "Escrow", "Fixture", "Lease", "Lien", "Mortgage", "Option", "Points",
                          "Realtor", "Survey", "Title", "Zoning"})
      words->Insert(new TStringItem(w));
    list->NewList(words);
    d->Insert(list);
    d->Insert(new TButton(TRect(28, 3, 38, 5), "~O~K", cmOK, bfDefault));
    d->Insert(new TButton(TRect(28, 6, 38, 8), "Cancel", cmCancel, bfNormal));
    d->Insert(new TStaticText(TRect(3, 14, 37, 15), "Type to search the list."));
    list->Select();
    if (!ValidView(d)) return;
    std::uint16_t result = DeskTop->ExecView(d);
    std::string chosen = words->Count() > 0 ? static_cast<TStringItem*>(words->At(list->Focused))->Text : "";
    Destroy(d);
    if (result == cmOK) MessageBox("You picked: " + chosen, mfInformation | mfOKButton);
  }

  int windows_ = 0;
};

}  // namespace

int main() {
  std::string error;
  auto terminal = textscreen::TerminalScreen::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "tamso-tv-demo: %s\n", error.c_str());
    return 2;
  }
  TDemoApp app(*terminal);
  app.Run();
  return 0;
}
