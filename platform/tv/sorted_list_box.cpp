// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/sorted_list_box.h"

#include "platform/tv/group.h"
#include "platform/tv/sorted_collection.h"

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether the first `n` characters of a and b agree, letters in either case.
bool AgreeIgnoringCase(const std::string& a, const std::string& b, int n) {
  auto count = static_cast<std::size_t>(n);
  std::string_view x = std::string_view(a).substr(0, count), y = std::string_view(b).substr(0, count);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (Lower(x[i]) != Lower(y[i])) return false;
  return true;
}

}  // namespace

TSortedListBox::TSortedListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar)
    : TListBox(bounds, numCols, scrollBar) {
  ShowCursor();
  SetCursor(1, 0);
}

TSortedCollection* TSortedListBox::SortedList() const { return dynamic_cast<TSortedCollection*>(List()); }

const void* TSortedListBox::GetKey(const std::string& text) { return &text; }

void TSortedListBox::NewList(TCollection* list) {
  TListBox::NewList(list);
  SearchPos = 0;
}

void TSortedListBox::HandleEvent(TEvent& event) {
  int oldFocused = Focused;
  TListBox::HandleEvent(event);
  // The focus going to another view of the same window ends the search;
  // a view over the whole window (help, a message) leaves it as it was.
  // The owner loses its focus before the list box does, so it shows which.
  bool lostFocus = event.What == evBroadcast && event.Command == cmReleasedFocus && event.InfoPtr == this &&
                   Owner && Owner->GetState(sfFocused);
  if (oldFocused != Focused || lostFocus) {
    SearchPos = 0;
    DrawView();
  }
  if (event.What == evKeyDown && event.CharCode() != 0) Search(event);
}

void TSortedListBox::Search(TEvent& event) {
  TSortedCollection* list = SortedList();
  if (!list) return;
  const std::string current = Focused < Range ? GetText(Focused, 255) : std::string();
  const int oldPos = SearchPos;
  const char typed = event.CharCode();
  std::string key;
  if (event.KeyCode == kbBack) {
    if (SearchPos == 0) return;
    --SearchPos;
    key = current.substr(0, static_cast<std::size_t>(SearchPos));
  } else if (typed == '.') {
    auto dot = current.find('.');
    SearchPos = dot == std::string::npos ? 0 : static_cast<int>(dot) + 1;
    key = current;
  } else {
    ++SearchPos;
    key = current.substr(0, static_cast<std::size_t>(SearchPos - 1)) + typed;
  }

  int index = 0;
  list->Search(GetKey(key), index);
  if (index < Range && AgreeIgnoringCase(GetText(index, 255), key, SearchPos)) {
    if (index != Focused) FocusItem(index);
    DrawView();  // the cursor moves to the end of the prefix
  } else {
    SearchPos = oldPos;
  }
  if (SearchPos != oldPos || IsLetter(typed)) ClearEvent(event);
}
