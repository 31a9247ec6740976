// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/scroller.h"

#include "platform/tv/scroll_bar.h"

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
  Options |= ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
}

const TPalette* TScroller::GetPalette() const {
  // Normal text, highlighted text.
  static const TPalette palette{6, 7};
  return &palette;
}

void TScroller::ChangeBounds(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
  ++DrawLock;
  SetLimit(Limit.X, Limit.Y);
  --DrawLock;
  DrawFlag = false;
  DrawView();
}

void TScroller::CheckDraw() {
  if (DrawLock == 0 && DrawFlag) {
    DrawFlag = false;
    DrawView();
  }
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Command == cmScrollBarChanged && event.InfoPtr != nullptr &&
      (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar)) {
    ScrollDraw();
  } else if (event.What == evMouseWheel) {
    // The wheel turns the vertical bar, or the horizontal one if that is all there is.
    if (TScrollBar* bar = VScrollBar ? VScrollBar : HScrollBar) bar->HandleEvent(event);
  }
}

void TScroller::SetDelta(TPoint d) {
  if (d == Delta) return;
  SetCursor(Cursor.X + Delta.X - d.X, Cursor.Y + Delta.Y - d.Y);
  Delta = d;
  if (DrawLock != 0)
    DrawFlag = true;
  else
    DrawView();
}

void TScroller::ScrollDraw() {
  // An axis without a bar keeps its own Delta, which ScrollTo sets.
  SetDelta({HScrollBar ? HScrollBar->Value : Delta.X, VScrollBar ? VScrollBar->Value : Delta.Y});
}

void TScroller::ScrollTo(int x, int y) {
  ++DrawLock;
  if (HScrollBar) HScrollBar->SetValue(x);
  if (VScrollBar) VScrollBar->SetValue(y);
  SetDelta({HScrollBar ? HScrollBar->Value : std::clamp(x, 0, std::max(0, Limit.X - Size.X)),
            VScrollBar ? VScrollBar->Value : std::clamp(y, 0, std::max(0, Limit.Y - Size.Y))});
  --DrawLock;
  CheckDraw();
}

void TScroller::SetLimit(int x, int y) {
  Limit = {x, y};
  ++DrawLock;
  if (HScrollBar) HScrollBar->SetParams(HScrollBar->Value, 0, x - Size.X, Size.X - 1, HScrollBar->ArStep);
  if (VScrollBar) VScrollBar->SetParams(VScrollBar->Value, 0, y - Size.Y, Size.Y - 1, VScrollBar->ArStep);
  // An axis without a bar stays inside the new limit.
  SetDelta({HScrollBar ? HScrollBar->Value : std::clamp(Delta.X, 0, std::max(0, x - Size.X)),
            VScrollBar ? VScrollBar->Value : std::clamp(Delta.Y, 0, std::max(0, y - Size.Y))});
  --DrawLock;
  CheckDraw();
}

void TScroller::ShowScrollBar(TScrollBar* bar) {
  if (!bar) return;
  if (GetState(sfActive | sfSelected))
    bar->Show();
  else
    bar->Hide();
}

void TScroller::SetState(std::uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if (state & (sfActive | sfSelected)) {
    ShowScrollBar(HScrollBar);
    ShowScrollBar(VScrollBar);
  }
}
