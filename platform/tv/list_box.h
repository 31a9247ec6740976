// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TListBox: a list viewer over the items of a collection. By default an
// item shows as the text of a TStringItem; derived list boxes override
// GetText for items of their own kind. The list box owns its collection
// unless OwnsList is cleared (a list borrowed from elsewhere).

#include <string>
#include <utility>

#include "platform/tv/list_viewer.h"

class TCollection;

// A line of text as an item of a collection.
class TStringItem : public TObject {
 public:
  explicit TStringItem(std::string text) : Text(std::move(text)) {}
  std::string Text;
};

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar);
  ~TListBox() override;

  bool OwnsList = true;

  std::string GetText(int item, int maxLen) override;
  // Shows `list` (null for none) from its first item; the old list is
  // freed if the list box owns it.
  virtual void NewList(TCollection* list);
  TCollection* List() const { return list_; }

 private:
  TCollection* list_ = nullptr;
};
