// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TListViewer: a list of Range items in NumCols columns with a focus bar.
// Derived views give the items' texts (GetText). Keys, clicks, drags and
// the scroll bars move the focus; Space and a double click select the
// focused item (SelectItem broadcasts cmListItemSelected to the owner).
// Enter is left to the owner, so that a dialog's default button takes it.
// The vertical scroll bar's value is the focused item.

#include <string>

#include "platform/tv/view.h"

class TScrollBar;

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
  int NumCols;
  int TopItem = 0;
  int Focused = 0;
  int Range = 0;

  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t state, bool enable) override;

  // Focuses `item` and scrolls it into view.
  virtual void FocusItem(int item);
  // FocusItem with `item` kept inside the range; nothing in an empty list.
  virtual void FocusItemNum(int item);
  virtual std::string GetText(int item, int maxLen);
  virtual bool IsSelected(int item);
  virtual void SelectItem(int item);
  void SetRange(int range);

 protected:
  // Where the text cursor stands in the focused item, from its first character.
  virtual int CursorIndent() const { return 0; }

 private:
  int ColumnWidth() const { return Size.X / NumCols + 1; }
  int ItemAt(TPoint local) const;
  void SetScrollSteps();
  void TrackMouse(TEvent& event);
  bool HandleKey(const TEvent& event);
  void ShowScrollBar(TScrollBar* bar);
};
