// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/view.h"

#include <algorithm>
#include <climits>

#include "platform/tv/group.h"
#include "platform/tv/screen_link.h"

TCommandSet TView::CurCommandSet = [] {
  // Window commands are enabled while a window is selected.
  TCommandSet s = TCommandSet::All();
  for (std::uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) s.DisableCmd(c);
  return s;
}();
bool TView::CommandSetChanged = false;
TView* TView::TheTopView = nullptr;
TPoint TView::ShadowSize{2, 1};
std::uint8_t TView::ShadowAttr = 0x08;
bool TView::ShowMarkers = false;

TView::TView(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
}

TView::~TView() {
  if (TheTopView == this) TheTopView = nullptr;
  if (Owner) Owner->Delete(this);
}

// ---- Drawing ----------------------------------------------------------------

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<std::uint8_t>(GetColor(1)), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void TView::DrawView() { MarkDamaged(false); }

void TView::MarkDamaged(bool withShadow) {
  const TView* root = this;
  for (const TView* v = this; v; v = v->Owner) {
    if (!(v->State & sfVisible)) return;
    root = v;
  }
  if (root != TScreen::Root()) return;
  TRect area = GetBounds();
  if (withShadow && (State & sfShadow)) area.B = area.B + ShadowSize;
  if (Owner) {
    TPoint origin = Owner->MakeGlobal({0, 0});
    area.Move(origin.X, origin.Y);
    area.Intersect(Owner->ScreenClip());
  }
  TScreen::Damage(area);
}

bool TView::Exposed() const {
  for (const TView* v = this; v; v = v->Owner)
    if (!(v->State & sfVisible)) return false;
  return true;
}

std::uint8_t TView::MapColor(std::uint8_t color) const {
  if (color == 0) return ErrorAttr;
  for (const TView* v = this; v; v = v->Owner) {
    const TPalette* p = v->GetPalette();
    if (p == nullptr || p->Size() == 0) continue;
    if (color > p->Size()) return ErrorAttr;
    color = (*p)[color];
    if (color == 0) return ErrorAttr;
  }
  return color;
}

std::uint16_t TView::GetColor(std::uint16_t color) const {
  std::uint16_t result = MapColor(static_cast<std::uint8_t>(color & 0xFF));
  if (color >> 8) result |= static_cast<std::uint16_t>(MapColor(static_cast<std::uint8_t>(color >> 8)) << 8);
  return result;
}

void TView::WriteCells(int x, int y, int w, const textscreen::Cell* cells) {
  if (!TScreen::Painting()) {
    DrawView();  // the next repaint calls Draw, which writes this again
    return;
  }
  if (y < 0 || y >= Size.Y) return;
  TRect clip = GetClipRect();
  if (y < clip.A.Y || y >= clip.B.Y) return;
  TPoint global = MakeGlobal({0, 0});
  // Only the columns of this row that the frame paints.
  TDamageRegion::Span painted = TScreen::PaintedColumns(global.Y + y);
  int from = std::max({x, clip.A.X, painted.From - global.X});
  int to = std::min({x + w, clip.B.X, painted.To - global.X});
  if (from < to) TScreen::PutRow(global.X + from, global.Y + y, cells + (from - x), to - from, this);
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& b) {
  for (int row = 0; row < h; ++row) WriteCells(x, y + row, std::min(w, kMaxViewWidth), b.Data());
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& b) { WriteBuf(x, y, w, h, b); }

void TView::WriteChar(int x, int y, char c, std::uint8_t color, int count) {
  TDrawBuffer b;
  b.MoveChar(0, c, MapColor(color), count);
  WriteCells(x, y, std::min(count, kMaxViewWidth), b.Data());
}

void TView::WriteStr(int x, int y, std::string_view s, std::uint8_t color) {
  TDrawBuffer b;
  b.MoveStr(0, s, MapColor(color));
  WriteCells(x, y, std::min(static_cast<int>(s.size()), kMaxViewWidth), b.Data());
}

void TView::DrawInTree() {
  if (!(State & sfVisible)) return;
  Draw();
  if ((State & sfShadow) && Owner) DrawShadow();
}

void TView::DrawShadow() {
  TRect clip = Owner->GetClipRect();
  TPoint ownerGlobal = Owner->MakeGlobal({0, 0});
  auto shade = [&](int x, int y) {  // owner coordinates
    if (clip.Contains({x, y})) TScreen::Shade(ownerGlobal.X + x, ownerGlobal.Y + y, ShadowAttr);
  };
  TRect r = GetBounds();
  for (int y = r.A.Y + ShadowSize.Y; y < r.B.Y + ShadowSize.Y; ++y)
    for (int x = r.B.X; x < r.B.X + ShadowSize.X; ++x) shade(x, y);
  for (int y = r.B.Y; y < r.B.Y + ShadowSize.Y; ++y)
    for (int x = r.A.X + ShadowSize.X; x < r.B.X; ++x) shade(x, y);
}

// ---- Cursor -----------------------------------------------------------------

void TView::SetCursor(int x, int y) {
  Cursor = {x, y};
  DrawView();
}
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

// ---- State ------------------------------------------------------------------

void TView::SetState(std::uint16_t state, bool enable) {
  // Shown or hidden, with a shadow or without: what it covers changes too,
  // as far as it reached before and after.
  const bool covering = Owner && (state & (sfVisible | sfShadow));
  if (covering) MarkDamaged(true);
  if (enable)
    State |= state;
  else
    State &= static_cast<std::uint16_t>(~state);
  if (!Owner) return;
  if (covering)
    MarkDamaged(true);
  else if (state & static_cast<std::uint16_t>(~(sfCursorVis | sfCursorIns)))
    DrawView();
  else
    TScreen::RequestFrame();  // only the cursor changes
  if (state & sfVisible) {
    if (Options & ofSelectable) Owner->ResetCurrent();
  }
  if (state & sfFocused) Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
}

void TView::Show() {
  if (!(State & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (State & sfVisible) SetState(sfVisible, false);
}

void TView::Select() {
  if (!(Options & ofSelectable)) return;
  if (Options & ofTopSelect)
    MakeFirst();
  else if (Owner)
    Owner->SetCurrent(this, SelectMode::Normal);
}

void TView::MakeFirst() {
  if (Owner) PutInFrontOf(Owner->First());
}

void TView::PutInFrontOf(TView* target) {
  if (!Owner || target == this || target == NextView() || (target && target->Owner != Owner)) return;
  Owner->MoveInFrontOf(this, target);
  MarkDamaged(true);  // what covers what changes only where this view stands
  if (Options & ofSelectable) Owner->ResetCurrent();
}

TView* TView::NextView() const { return Owner ? Owner->Below(this) : nullptr; }
TView* TView::PrevView() const { return Owner ? Owner->Above(this) : nullptr; }

// ---- Geometry ---------------------------------------------------------------

TRect TView::GetBounds() const { return {Origin, Origin + Size}; }
TRect TView::GetExtent() const { return {{0, 0}, Size}; }

TRect TView::ScreenClip() const {
  TRect clip = GetClipRect();
  TPoint origin = MakeGlobal({0, 0});
  clip.Move(origin.X, origin.Y);
  return clip;
}

TRect TView::GetClipRect() const {
  TRect clip = GetExtent();
  TPoint offset = Origin;  // from this view to the current owner
  for (const TGroup* g = Owner; g; g = g->Owner) {
    TRect ownerExtent = g->GetExtent();
    ownerExtent.Move(-offset.X, -offset.Y);
    clip.Intersect(ownerExtent);
    offset = offset + g->Origin;
  }
  return clip;
}

TPoint TView::MakeGlobal(TPoint source) const {
  for (const TView* v = this; v; v = v->Owner) source = source + v->Origin;
  return source;
}

TPoint TView::MakeLocal(TPoint source) const {
  for (const TView* v = this; v; v = v->Owner) source = source - v->Origin;
  return source;
}

bool TView::MouseInView(TPoint mouse) const { return GetExtent().Contains(MakeLocal(mouse)); }

bool TView::ContainsMouse(const TEvent& event) const {
  return (State & sfVisible) && MouseInView(event.Where);
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  max = Owner ? Owner->Size : TPoint{INT_MAX, INT_MAX};
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  auto grow = [&](int& value, int ownerSize, int d) {
    if (GrowMode & gfGrowRel) {
      int old = ownerSize - d;
      if (old != 0) value = (value * ownerSize + old / 2) / old;
    } else {
      value += d;
    }
  };
  int sx = Owner ? Owner->Size.X : 0, sy = Owner ? Owner->Size.Y : 0;
  if (GrowMode & gfGrowLoX) grow(bounds.A.X, sx, delta.X);
  if (GrowMode & gfGrowHiX) grow(bounds.B.X, sx, delta.X);
  if (GrowMode & gfGrowLoY) grow(bounds.A.Y, sy, delta.Y);
  if (GrowMode & gfGrowHiY) grow(bounds.B.Y, sy, delta.Y);
  TPoint min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, min.Y, std::max(min.Y, max.Y));
}

void TView::ChangeBounds(const TRect& bounds) {
  MarkDamaged(true);  // where it stood
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
  MarkDamaged(true);
}

void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, min.Y, std::max(min.Y, max.Y));
  if (bounds == GetBounds()) return;
  // Both places are marked here too, for a ChangeBounds that marks only
  // the new one.
  MarkDamaged(true);
  ChangeBounds(bounds);
  MarkDamaged(true);
}

void TView::MoveTo(int x, int y) { Locate({{x, y}, TPoint{x, y} + Size}); }
void TView::GrowTo(int x, int y) { Locate({Origin, Origin + TPoint{x, y}}); }

namespace {

void MoveGrow(TView& view, TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
              std::uint8_t mode) {
  s.X = std::clamp(s.X, minSize.X, std::max(minSize.X, maxSize.X));
  s.Y = std::clamp(s.Y, minSize.Y, std::max(minSize.Y, maxSize.Y));
  p.X = std::min(std::max(p.X, limits.A.X - s.X + 1), limits.B.X - 1);
  p.Y = std::min(std::max(p.Y, limits.A.Y - s.Y + 1), limits.B.Y - 1);
  if (mode & dmLimitLoX) p.X = std::max(p.X, limits.A.X);
  if (mode & dmLimitLoY) p.Y = std::max(p.Y, limits.A.Y);
  if (mode & dmLimitHiX) p.X = std::min(p.X, limits.B.X - s.X);
  if (mode & dmLimitHiY) p.Y = std::min(p.Y, limits.B.Y - s.Y);
  view.Locate({p, p + s});
}

}  // namespace

void TView::DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  SetState(sfDragging, true);
  if (event.What == evMouseDown) {
    TPoint start = Owner ? Owner->MakeLocal(event.Where) : event.Where;
    if (mode & dmDragMove) {
      TPoint offset = Origin - start;
      do {
        TPoint mouse = Owner ? Owner->MakeLocal(event.Where) : event.Where;
        MoveGrow(*this, mouse + offset, Size, limits, minSize, maxSize, mode);
      } while (MouseEvent(event, evMouseMove));
    } else {
      TPoint offset = Size - start;
      do {
        TPoint mouse = Owner ? Owner->MakeLocal(event.Where) : event.Where;
        MoveGrow(*this, Origin, mouse + offset, limits, minSize, maxSize, mode);
      } while (MouseEvent(event, evMouseMove));
    }
  } else {
    TRect saved = GetBounds();
    for (;;) {
      do {
        GetEvent(event);
      } while (event.What != evKeyDown);
      TPoint p = Origin, s = Size;
      bool shift = (event.ShiftState & kbShift) != 0;
      bool grow = (mode & dmDragGrow) && (shift || !(mode & dmDragMove));
      bool move = (mode & dmDragMove) && !grow;
      switch (event.KeyCode) {
        case kbLeft: if (move) --p.X; else if (grow) --s.X; break;
        case kbRight: if (move) ++p.X; else if (grow) ++s.X; break;
        case kbUp: if (move) --p.Y; else if (grow) --s.Y; break;
        case kbDown: if (move) ++p.Y; else if (grow) ++s.Y; break;
        case kbCtrlLeft: if (move) p.X -= 8; break;
        case kbCtrlRight: if (move) p.X += 8; break;
        case kbHome: if (move) p.X = limits.A.X; break;
        case kbEnd: if (move) p.X = limits.B.X - s.X; break;
        case kbPgUp: if (move) p.Y = limits.A.Y; break;
        case kbPgDn: if (move) p.Y = limits.B.Y - s.Y; break;
        case kbEnter: SetState(sfDragging, false); ClearEvent(event); return;
        case kbEsc:
          Locate(saved);
          SetState(sfDragging, false);
          ClearEvent(event);
          return;
        default: continue;
      }
      MoveGrow(*this, p, s, limits, minSize, maxSize, mode);
    }
  }
  SetState(sfDragging, false);
}

// ---- Events -----------------------------------------------------------------

void TView::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && !(State & (sfSelected | sfDisabled)) && (Options & ofSelectable)) {
    Select();
    if (!(Options & ofFirstClick)) ClearEvent(event);
  }
}

void TView::GetEvent(TEvent& event) {
  if (Owner)
    Owner->GetEvent(event);
  else
    event.What = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (Owner) Owner->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  event.InfoPtr = this;
}

bool TView::EventAvail() {
  TEvent event;
  GetEvent(event);
  if (event.What != evNothing) PutEvent(event);
  return event.What != evNothing;
}

bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
  do {
    GetEvent(event);
  } while (!(event.What & (mask | evMouseUp)));
  return event.What != evMouseUp;
}

std::uint16_t TView::GetHelpCtx() { return (State & sfDragging) ? hcDragging : HelpCtx; }

bool TView::Valid(std::uint16_t) { return true; }

std::uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(std::uint16_t command) {
  if (TView* top = TopView(); top && top != this) top->EndModal(command);
}

TView* TView::TopView() {
  if (TheTopView) return TheTopView;
  TView* p = this;
  while (p && !(p->State & sfModal)) p = p->Owner;
  return p;
}

// ---- Commands ---------------------------------------------------------------

bool TView::CommandEnabled(std::uint16_t command) { return CurCommandSet.Has(command); }

void TView::SetCommands(const TCommandSet& commands) {
  if (!(commands == CurCommandSet)) CommandSetChanged = true;
  CurCommandSet = commands;
}

void TView::EnableCommands(const TCommandSet& commands) {
  TCommandSet s = CurCommandSet;
  s.EnableCmd(commands);
  SetCommands(s);
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet s = CurCommandSet;
  s.DisableCmd(commands);
  SetCommands(s);
}

void TView::EnableCommand(std::uint16_t command) {
  TCommandSet s;
  s += command;
  EnableCommands(s);
}

void TView::DisableCommand(std::uint16_t command) {
  TCommandSet s;
  s += command;
  DisableCommands(s);
}

void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent event;
  event.What = what;
  event.Command = command;
  event.InfoPtr = infoPtr;
  receiver->HandleEvent(event);
  return event.What == evNothing ? event.InfoPtr : nullptr;
}

void Destroy(TView* view) { delete view; }
