// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TSortedListBox: a list box over a sorted collection with incremental
// search. Typing a character extends the search prefix (SearchPos
// characters of the focused item's text) and focuses the first item that
// begins with it; Backspace shortens the prefix; a full stop takes the
// focused text up to its first full stop. The text cursor stands after the
// prefix. Any other change of the focused item empties the prefix, and so
// does the focus going to another view in the list box's owner; a view
// that runs over the whole owner (help, a message box) leaves it alone.

#include <string>

#include "platform/tv/list_box.h"

class TSortedCollection;

class TSortedListBox : public TListBox {
 public:
  TSortedListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar);

  // The number of characters of the prefix typed so far.
  int SearchPos = 0;

  void HandleEvent(TEvent& event) override;
  // `list` should be a TSortedCollection; another list shows but cannot be searched.
  void NewList(TCollection* list) override;
  TSortedCollection* SortedList() const;
  // The key that the collection's Search looks for, made from a prefix:
  // by default a pointer to the text itself (a const std::string*), which
  // must stay alive while the search runs.
  virtual const void* GetKey(const std::string& text);

 protected:
  int CursorIndent() const override { return SearchPos; }

 private:
  void Search(TEvent& event);
};
