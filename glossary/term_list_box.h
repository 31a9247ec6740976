// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TTermListBox: the glossary window's list of terms, one column, with the
// sorted list box's incremental search over the glossary's byte order.
// Every change of the focused term, whatever moved it, broadcasts the
// entry's definition (cmShowDefinition) and then its term (cmShowTerm) to
// the modal view it runs in, so that the panes follow.
//
// The glossary is borrowed from the application: the list box never frees
// it or changes it.

#include <string>

#include "platform/tv/sorted_list_box.h"

class TGlossaryCollection;
class TScrollBar;

class TTermListBox : public TSortedListBox {
 public:
  // Focuses the first term, if there is one; `entries` may be null (an
  // empty list).
  TTermListBox(const TRect& bounds, TScrollBar* scrollBar, TGlossaryCollection* entries);

  TGlossaryCollection* Entries;

  void FocusItem(int item) override;
  // The whole term (the list clips it to the column when it draws).
  std::string GetText(int item, int maxLen) override;
};
