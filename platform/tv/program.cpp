// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/program.h"

#include <malloc.h>

#include "platform/tv/screen_link.h"
#include "platform/tv/status_line.h"
#include "platform/tv/menu_view.h"

TProgram* TProgram::Application = nullptr;
TDeskTop* TProgram::DeskTop = nullptr;
TMenuBar* TProgram::MenuBar = nullptr;
TStatusLine* TProgram::StatusLine = nullptr;
int TProgram::AppPalette = apColor;

std::size_t TMemoryCap::limit_ = 0;
bool TMemoryCap::simulateLow_ = false;

namespace {

// The standard application palettes: desktop, menus, blue, cyan and gray
// windows, dialog controls.
// clang-format off
const TPalette kAppColor{
    0x71, 0x70, 0x78, 0x74, 0x20, 0x28, 0x24, 0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x00, 0x37,
    0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x00, 0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x00, 0x70,
    0x7F, 0x7A, 0x13, 0x13, 0x70, 0x70, 0x7F, 0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70, 0x30, 0x3F,
    0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31, 0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x00, 0x00};
const TPalette kAppBlackWhite{
    0x70, 0x70, 0x78, 0x7F, 0x07, 0x07, 0x0F, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00, 0x07,
    0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00, 0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x07, 0x00, 0x70,
    0x7F, 0x7F, 0x70, 0x07, 0x70, 0x70, 0x7F, 0x7F, 0x07, 0x0F, 0x0F, 0x78, 0x0F, 0x78, 0x07, 0x0F,
    0x0F, 0x0F, 0x70, 0x0F, 0x07, 0x70, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x00, 0x00};
const TPalette kAppMonochrome{
    0x70, 0x07, 0x07, 0x0F, 0x70, 0x70, 0x70, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00, 0x07,
    0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00, 0x70, 0x70, 0x70, 0x07, 0x07, 0x70, 0x07, 0x00, 0x70,
    0x70, 0x70, 0x07, 0x07, 0x70, 0x70, 0x70, 0x0F, 0x07, 0x07, 0x0F, 0x70, 0x0F, 0x70, 0x07, 0x0F,
    0x0F, 0x07, 0x70, 0x07, 0x07, 0x70, 0x07, 0x07, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x00, 0x00};
// clang-format on

}  // namespace

TProgram::TProgram(textscreen::Screen& screen)
    : TGroup(TRect(0, 0, screen.GetSize().Columns, screen.GetSize().Rows)), screen_(screen) {
  Application = this;
  TScreen::Attach(&screen);
  TScreen::SetRoot(this);
  switch (screen.GetVideoMode()) {
    case textscreen::VideoMode::Monochrome:
      AppPalette = apMonochrome;
      ShadowSize = {0, 0};
      ShowMarkers = true;
      break;
    case textscreen::VideoMode::BlackWhite:
      AppPalette = apBlackWhite;
      ShadowSize = {2, 1};
      ShowMarkers = false;
      break;
    default:
      AppPalette = apColor;
      ShadowSize = {2, 1};
      ShowMarkers = false;
      break;
  }
  State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  Options = 0;
}

TProgram::~TProgram() {
  // The subviews go with the group; nothing may reach them through these.
  DeskTop = nullptr;
  MenuBar = nullptr;
  StatusLine = nullptr;
  if (Application == this) Application = nullptr;
  if (TScreen::Root() == this) TScreen::SetRoot(nullptr);  // the subviews going now mark nothing
}

void TProgram::InitProgram() {
  InitDeskTop();
  if (DeskTop) Insert(DeskTop);
  InitStatusLine();
  if (StatusLine) Insert(StatusLine);
  InitMenuBar();
  if (MenuBar) Insert(MenuBar);
}

void TProgram::InitDeskTop() {
  TRect r = GetExtent();
  r.A.Y += 1;
  r.B.Y -= 1;
  DeskTop = new TDeskTop(r);
}

void TProgram::InitStatusLine() {
  TRect r = GetExtent();
  r.A.Y = r.B.Y - 1;
  StatusLine = new TStatusLine(r, NewStatusDef(0, 0xFFFF,
                                               NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
                                               NewStatusKey("", kbF10, cmMenu,
                                               NewStatusKey("", kbCtrlF5, cmResize, nullptr))),
                                               nullptr));
}

// A program without menus of its own has no menu bar.
void TProgram::InitMenuBar() { MenuBar = nullptr; }

const TPalette* TProgram::GetPalette() const {
  switch (AppPalette) {
    case apBlackWhite: return &kAppBlackWhite;
    case apMonochrome: return &kAppMonochrome;
    default: return &kAppColor;
  }
}

void TProgram::ReadInput(TEvent& event, int timeoutMs) {
  using textscreen::InputType;
  textscreen::InputEvent in = screen_.WaitForInput(timeoutMs);
  event = TEvent{};
  event.ShiftState = in.Key.Shift;
  switch (in.Type) {
    case InputType::KeyDown:
      event.What = evKeyDown;
      event.KeyCode = in.Key.Code;
      break;
    case InputType::MouseDown: event.What = evMouseDown; break;
    case InputType::MouseUp: event.What = evMouseUp; break;
    case InputType::MouseMove: event.What = evMouseMove; break;
    case InputType::MouseAuto: event.What = evMouseAuto; break;
    case InputType::MouseWheel:
      event.What = evMouseWheel;
      event.WheelDelta = in.WheelDelta;
      break;
    case InputType::Resize:
      SetScreenSize();
      break;
    case InputType::Nothing: break;
  }
  if (event.What & (evMouse | evMouseWheel)) {
    event.Where = {in.Where.X, in.Where.Y};
    event.Buttons = in.Buttons;
    event.Double = in.DoubleClick;
  }
}

void TProgram::GetEvent(TEvent& event) {
  if (pending_.What != evNothing) {
    event = pending_;
    pending_ = TEvent{};
  } else {
    // A frame must not show the status line of a view that just left.
    if (StatusLine) StatusLine->Update();
    UpdateScreen();
    ReadInput(event, 0);
    if (event.What == evNothing) {
      Idle();
      UpdateScreen();
      // Sleep until input arrives or the next second of the clock begins.
      int untilNextSecond = 1000 - screen_.GetClock().Now().Hundredths * 10;
      ReadInput(event, std::max(10, untilNextSecond));
    }
  }
  if (StatusLine) {
    // Keys typed ahead must meet the items of the context they arrive in,
    // not of the one the last idle pass saw.
    StatusLine->Update();
    TView* statusLine = StatusLine;
    if ((event.What & evKeyDown) ||
        ((event.What & evMouseDown) && FirstThat([&](TView* p) { return p->ContainsMouse(event); }) == statusLine))
      statusLine->HandleEvent(event);
  }
}

void TProgram::PutEvent(const TEvent& event) { pending_ = event; }

void TProgram::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && event.KeyCode >= kbAlt1 && event.KeyCode <= kbAlt9) {
    auto number = static_cast<std::intptr_t>((event.KeyCode - kbAlt1) / 0x100 + 1);
    if (Message(DeskTop, evBroadcast, cmSelectWindowNum, reinterpret_cast<void*>(number))) ClearEvent(event);
  }
  TGroup::HandleEvent(event);
  if (event.What == evCommand && event.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::Idle() {
  if (StatusLine) StatusLine->Update();
  if (CommandSetChanged) {
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    CommandSetChanged = false;
  }
}

void TProgram::Run() { Execute(); }

bool TProgram::LowMemory() const { return TMemoryCap::Low(); }

TView* TProgram::ValidView(TView* p) {
  if (!p) return nullptr;
  if (LowMemory()) {
    Destroy(p);
    OutOfMemory();
    return nullptr;
  }
  if (!p->Valid(cmValid)) {
    Destroy(p);
    return nullptr;
  }
  return p;
}

void TProgram::SetScreenSize() {
  ChangeBounds(TRect(0, 0, screen_.GetSize().Columns, screen_.GetSize().Rows));
  TScreen::RequestRepaint();
}

textscreen::CursorState TProgram::CursorToShow() {
  TView* v = this;
  for (;;) {
    auto* g = dynamic_cast<TGroup*>(v);
    if (!g || !g->Current || !(g->Current->State & sfFocused)) break;
    v = g->Current;
  }
  textscreen::CursorState cursor;
  if ((v->State & sfCursorVis) && v->GetExtent().Contains(v->Cursor)) {
    TPoint global = v->MakeGlobal(v->Cursor);
    if (TScreen::OwnerAt(global.X, global.Y) == v) {
      cursor.Where = {global.X, global.Y};
      cursor.Visible = true;
      cursor.Block = (v->State & sfCursorIns) != 0;
    }
  }
  return cursor;
}

void TProgram::UpdateScreen() {
  if (AppPalette != paintedPalette_ || !(ShadowSize == paintedShadowSize_) || ShadowAttr != paintedShadowAttr_ ||
      ShowMarkers != paintedMarkers_) {
    paintedPalette_ = AppPalette;
    paintedShadowSize_ = ShadowSize;
    paintedShadowAttr_ = ShadowAttr;
    paintedMarkers_ = ShowMarkers;
    TScreen::RequestRepaint();
  }
  // The status line greys disabled commands as it draws, while the views
  // hear of a new command set only in the idle pass.
  if (!(CurCommandSet == paintedCommands_)) {
    paintedCommands_ = CurCommandSet;
    if (StatusLine) StatusLine->DrawView();
  }
  if (!TScreen::FrameWanted()) return;
  TScreen::BeginPaint();
  DrawInTree();
  screen_.SetCursor(CursorToShow());
  TScreen::EndPaint();
  screen_.Flush();
}

void TProgram::PaintWholeInto(textscreen::CellBuffer& cells, textscreen::CursorState& cursor) {
  TScreen::BeginPaintInto(cells);
  DrawInTree();
  cursor = CursorToShow();
  TScreen::EndPaint();
}

std::size_t TMemoryCap::InUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

bool TMemoryCap::Low() { return simulateLow_ || (limit_ != 0 && InUse() > limit_); }

void Sound(int hz) {
  if (!TProgram::Application) return;
  TProgram::Application->UpdateScreen();
  TProgram::Application->Screen().GetSpeaker().Sound(hz);
}

void NoSound() {
  if (TProgram::Application) TProgram::Application->Screen().GetSpeaker().NoSound();
}

void Attention() {
  if (!TProgram::Application) return;
  TProgram::Application->UpdateScreen();
  TProgram::Application->Screen().GetSpeaker().Attention();
}

void Delay(int ms) {
  if (!TProgram::Application) return;
  TProgram::Application->UpdateScreen();
  TProgram::Application->Screen().GetSpeaker().Delay(ms);
}
