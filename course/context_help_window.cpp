// SPDX-License-Identifier: BSD-2-Clause
#include "course/context_help_window.h"

#include "platform/tv/scroll_bar.h"

void TContextHelpView::SelectNext(bool forwards) {
  // A topic without cross references keeps its place: there is nothing to
  // select, and nothing for Enter to follow afterwards.
  const int count = CrossRefs().Count();
  if (count == 0) return;
  int next = Selected + (forwards ? 1 : -1);
  if (next > count) next = 1;
  if (next < 1) next = count;
  Selected = static_cast<std::int16_t>(next);
  ScrollToSelection();
}

void TContextHelpView::ScrollToSelection() {
  const TCrossRefPlace ref = CrossRefs().At(Selected);
  TPoint d = Delta;
  if (ref.Column < d.X) d.X = ref.Column;
  if (ref.Column >= d.X + Size.X) d.X = ref.Column - Size.X + 1;
  if (ref.Line < d.Y + 1) d.Y = ref.Line - 1;
  if (ref.Line > d.Y + Size.Y) d.Y = ref.Line - Size.Y;
  if (d != Delta) ScrollTo(d.X, d.Y);
}

int TContextHelpView::CrossRefUnder(TPoint where) const {
  const TPoint local = MakeLocal(where);
  const int column = local.X + Delta.X;
  const int line = local.Y + Delta.Y + 1;
  return CrossRefs().Under(column, line);
}

void TContextHelpView::HandleEvent(TEvent& event) {
  TTopicView::HandleEvent(event);
  if (event.What == evKeyDown) {
    switch (event.KeyCode) {
      case kbTab: SelectNext(true); break;
      case kbShiftTab: SelectNext(false); break;
      case kbEnter:
        if (Selected >= 1 && Selected <= CrossRefs().Count()) ShowTopic(CrossRefs().At(Selected).Target);
        break;
      default: return;
    }
    DrawView();
    ClearEvent(event);
  } else if (event.What == evMouseDown) {
    const int k = CrossRefUnder(event.Where);
    if (k == 0) return;
    Selected = static_cast<std::int16_t>(k);
    DrawView();
    if (event.Double) ShowTopic(CrossRefs().At(Selected).Target);
    ClearEvent(event);
  }
}

TContextHelpWindow::TContextHelpWindow(std::unique_ptr<TContextHelpFile> reader, std::int16_t topic)
    : TWindow(TRect(0, 0, Width, Height), "Help", wnNoNumber) {
  Options |= ofCentered;
  TRect inside = GetExtent();
  inside.Grow(-2, -1);
  TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
  TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
  Viewer = new TContextHelpView(inside, h, v, std::move(reader), topic);
  Insert(Viewer);
}

const TPalette* TContextHelpWindow::GetPalette() const {
  static const TPalette palette{64, 65, 66, 67, 68, 69, 70, 71};
  return &palette;
}
