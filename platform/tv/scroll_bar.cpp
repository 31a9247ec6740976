// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/scroll_bar.h"

#include "platform/tv/window.h"

namespace {

// Arrows towards Min and Max, the page area, the indicator, the whole bar
// when there is no range.
struct BarChars {
  char Back, Forward, Page, Indicator, Empty;
};
constexpr BarChars kVertical{'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};
constexpr BarChars kHorizontal{'\x11', '\x10', '\xB1', '\xFE', '\xB2'};

// Lines per step of the mouse wheel.
constexpr int kWheelLines = 3;

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  EventMask |= evMouseWheel;
  GrowMode = Vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

const TPalette* TScrollBar::GetPalette() const {
  // Page area, arrows, indicator.
  static const TPalette palette{4, 5, 5};
  return &palette;
}

int TScrollBar::Length() const { return std::max(3, Vertical() ? Size.Y : Size.X); }

int TScrollBar::IndicatorPos() const {
  int range = Max - Min;
  if (range == 0) return 1;
  long long offset = static_cast<long long>(Value - Min) * (Length() - 3);
  return static_cast<int>((offset + range / 2) / range) + 1;
}

void TScrollBar::Draw() {
  const BarChars& chars = Vertical() ? kVertical : kHorizontal;
  auto page = static_cast<std::uint8_t>(GetColor(1));
  auto arrows = static_cast<std::uint8_t>(GetColor(2));
  auto indicator = static_cast<std::uint8_t>(GetColor(3));
  int last = Length() - 1;
  int pos = dragPos_ >= 0 ? dragPos_ : IndicatorPos();
  // The cells along the bar; a vertical bar writes them one per row.
  TDrawBuffer b;
  b.MoveChar(0, chars.Back, arrows, 1);
  if (Max == Min) {
    b.MoveChar(1, chars.Empty, page, last - 1);
  } else {
    b.MoveChar(1, chars.Page, page, last - 1);
    b.MoveChar(pos, chars.Indicator, indicator, 1);
  }
  b.MoveChar(last, chars.Forward, arrows, 1);
  if (Vertical()) {
    for (int y = 0; y < Size.Y; ++y) {
      TDrawBuffer cell;
      cell[0] = b[y];
      WriteBuf(0, y, 1, 1, cell);
    }
  } else {
    WriteBuf(0, 0, Size.X, 1, b);
  }
}

int TScrollBar::PartAt(TPoint local, int indicator) const {
  if (!GetExtent().Contains(local)) return -1;
  int mark = Vertical() ? local.Y : local.X;
  if (mark == indicator) return sbIndicator;
  int part;
  if (mark < 1)
    part = sbLeftArrow;
  else if (mark < indicator)
    part = sbPageLeft;
  else if (mark < Length() - 1)
    part = sbPageRight;
  else
    part = sbRightArrow;
  return Vertical() ? part + 4 : part;
}

int TScrollBar::ScrollStep(int part) {
  int step = (part & 2) ? PgStep : ArStep;
  return (part & 1) ? step : -step;
}

void TScrollBar::Clicked() { Message(Owner, evBroadcast, cmScrollBarClicked, this); }

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

void TScrollBar::TrackPart(TEvent& event, int part) {
  // The press steps once; each repeat steps again while the mouse is
  // still over the part it pressed (a page area shrinks as the indicator
  // comes towards the mouse).
  do {
    if (PartAt(MakeLocal(event.Where), IndicatorPos()) == part) SetValue(Value + ScrollStep(part));
  } while (MouseEvent(event, evMouseAuto));
}

void TScrollBar::TrackIndicator(TEvent& event) {
  TRect near = GetExtent();
  near.Grow(1, 1);
  int last = Length() - 1;
  int pos = IndicatorPos();
  bool tracking = true;
  dragPos_ = pos;
  do {
    TPoint mouse = MakeLocal(event.Where);
    tracking = near.Contains(mouse);
    int p = tracking ? std::clamp(Vertical() ? mouse.Y : mouse.X, 1, std::max(1, last - 1)) : IndicatorPos();
    if (p != dragPos_) {
      dragPos_ = p;
      DrawView();
    }
  } while (MouseEvent(event, evMouseMove));
  int start = pos;
  pos = dragPos_;
  dragPos_ = -1;
  DrawView();
  int cells = last - 2;  // positions the indicator can take, minus one
  // A click that leaves the indicator in place keeps the exact value.
  if (tracking && cells > 0 && pos != start) {
    long long scaled = static_cast<long long>(pos - 1) * (Max - Min) + cells / 2;
    SetValue(static_cast<int>(scaled / cells) + Min);
  }
}

bool TScrollBar::HandleKey(std::uint16_t keyCode) {
  int part = sbIndicator;
  int target = Value;
  if (Vertical()) {
    switch (keyCode) {
      case kbUp: part = sbUpArrow; break;
      case kbDown: part = sbDownArrow; break;
      case kbPgUp: part = sbPageUp; break;
      case kbPgDn: part = sbPageDown; break;
      case kbCtrlPgUp: target = Min; break;
      case kbCtrlPgDn: target = Max; break;
      default: return false;
    }
  } else {
    switch (keyCode) {
      case kbLeft: part = sbLeftArrow; break;
      case kbRight: part = sbRightArrow; break;
      case kbCtrlLeft: part = sbPageLeft; break;
      case kbCtrlRight: part = sbPageRight; break;
      case kbHome: target = Min; break;
      case kbEnd: target = Max; break;
      default: return false;
    }
  }
  Clicked();
  if (part != sbIndicator) target = Value + ScrollStep(part);
  SetValue(target);
  return true;
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      Clicked();
      int part = PartAt(MakeLocal(event.Where), IndicatorPos());
      if (part == sbIndicator)
        TrackIndicator(event);
      else
        TrackPart(event, part);
      ClearEvent(event);
      break;
    }
    case evMouseWheel:
      SetValue(Value + event.WheelDelta * kWheelLines * ArStep);
      ClearEvent(event);
      break;
    case evKeyDown:
      if ((State & sfVisible) && HandleKey(event.KeyCode)) ClearEvent(event);
      break;
    default:
      break;
  }
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
  max = std::max(max, min);
  value = std::clamp(value, min, max);
  int old = Value;
  if (old != value || Min != min || Max != max) {
    Value = value;
    Min = min;
    Max = max;
    DrawView();
    if (old != value) ScrollDraw();
  }
  PgStep = pgStep;
  ArStep = arStep;
}

void TScrollBar::SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
void TScrollBar::SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }
void TScrollBar::SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

// TWindow's, here so that windows do not depend on scroll bars.
TScrollBar* TWindow::StandardScrollBar(std::uint16_t options) {
  TRect r = GetExtent();
  if (options & sbVertical)
    r = TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1);
  else
    r = TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y);
  auto* bar = new TScrollBar(r);
  Insert(bar);
  if (options & sbHandleKeyboard) bar->Options |= ofPostProcess;
  return bar;
}
