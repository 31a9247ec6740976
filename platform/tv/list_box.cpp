// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/list_box.h"

#include "platform/tv/collection.h"

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar)
    : TListViewer(bounds, numCols, nullptr, scrollBar) {
  SetRange(0);
}

TListBox::~TListBox() {
  if (OwnsList) delete list_;
}

std::string TListBox::GetText(int item, int maxLen) {
  const auto* s = list_ ? dynamic_cast<const TStringItem*>(list_->At(item)) : nullptr;
  if (!s) return {};
  return s->Text.substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
}

void TListBox::NewList(TCollection* list) {
  if (OwnsList && list_ != list) delete list_;
  list_ = list;
  SetRange(list ? list->Count() : 0);
  if (Range > 0) FocusItem(0);
  DrawView();
}
