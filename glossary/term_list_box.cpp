// SPDX-License-Identifier: BSD-2-Clause
#include "glossary/term_list_box.h"

#include "glossary/glossary_collection.h"
#include "glossary/glossary_commands.h"
#include "glossary/glossary_entry.h"

namespace {

// A broadcast carries a string as a pointer to it, null for the empty string.
void* InfoFor(const std::string* s) { return s && !s->empty() ? const_cast<std::string*>(s) : nullptr; }

}  // namespace

TTermListBox::TTermListBox(const TRect& bounds, TScrollBar* scrollBar, TGlossaryCollection* entries)
    : TSortedListBox(bounds, 1, scrollBar), Entries(entries) {
  OwnsList = false;  // the application's glossary, lent for the window's life
  // Entries is set first: NewList focuses item 0 through FocusItem, which
  // reads it. No pane hears that broadcast (the list box is in no window
  // yet), which is why the window fills its panes from entry 0 itself.
  NewList(entries);
  EventMask |= evBroadcast;
}

void TTermListBox::FocusItem(int item) {
  TSortedListBox::FocusItem(item);
  const TGlossaryEntry* entry = Entries ? Entries->EntryAt(item) : nullptr;
  Message(TopView(), evBroadcast, cmShowDefinition, InfoFor(entry ? &entry->Definition : nullptr));
  Message(TopView(), evBroadcast, cmShowTerm, InfoFor(entry ? &entry->Term : nullptr));
}

std::string TTermListBox::GetText(int item, int) {
  const TGlossaryEntry* entry = Entries ? Entries->EntryAt(item) : nullptr;
  return entry ? entry->Term : std::string();
}
