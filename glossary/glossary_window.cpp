// SPDX-License-Identifier: BSD-2-Clause
#include "glossary/glossary_window.h"

#include "glossary/glossary_collection.h"
#include "glossary/glossary_entry.h"
#include "glossary/term_list_box.h"
#include "glossary/text_pane.h"
#include "platform/tv/scroll_bar.h"

TGlossaryWindow::TGlossaryWindow(TGlossaryCollection* glossary) : TDialog(TRect(0, 0, 80, 20), "Glossary") {
  const TGlossaryEntry* first = glossary ? glossary->EntryAt(0) : nullptr;

  auto* definition = new TDefinitionPane(TRect(50, 4, 78, 19), first ? first->Definition : std::string());
  definition->SetAccent(true);
  Insert(definition);

  auto* term = new TTermPane(TRect(50, 1, 78, 3), first ? first->Term : std::string());
  term->SetAccent(false);
  Insert(term);

  auto* bar = new TScrollBar(TRect(48, 1, 49, 19));
  Insert(bar);

  Insert(new TTermListBox(TRect(1, 1, 48, 19), bar, glossary));
}
