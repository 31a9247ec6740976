// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TScroller: a view onto a larger virtual area of Limit cells, of which it
// shows the part that starts at Delta. Its scroll bars (either may be null)
// hold Delta: moving a bar scrolls the view, ScrollTo and SetLimit move the
// bars. Derived views draw their content from Delta.

#include "platform/tv/view.h"

class TScrollBar;

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
  TPoint Delta;
  TPoint Limit;

  void ChangeBounds(const TRect& bounds) override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t state, bool enable) override;
  // Takes Delta from the scroll bars; the cursor moves with the content.
  virtual void ScrollDraw();
  void ScrollTo(int x, int y);
  void SetLimit(int x, int y);

 protected:
  // While positive, redraws are held back and done once at the end.
  int DrawLock = 0;
  bool DrawFlag = false;
  void CheckDraw();

 private:
  void ShowScrollBar(TScrollBar* bar);
  void SetDelta(TPoint d);
};
