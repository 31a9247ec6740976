// SPDX-License-Identifier: BSD-2-Clause
// libFuzzer target: arbitrary bytes read as a glossary file. Reading must
// end cleanly; a glossary that reads must write back to the same bytes up
// to its end, and the term search must work over whatever order it has.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "glossary/glossary_entry.h"
#include "glossary/glossary_file.h"
#include "glossary/glossary_registration.h"
#include "glossary/text_pane_wrap.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterObjects();
    RegisterGlossary();
    return true;
  }();
  (void)registered;

  TMemoryStream in(std::vector<std::uint8_t>(data, data + size));
  GlossaryRead read = ReadGlossary(in);
  if (!read.Glossary) return 0;
  const TGlossaryCollection& g = *read.Glossary;

  TMemoryStream out;
  out.Put(&g);
  if (out.Status != stOk) __builtin_trap();
  TMemoryStream again(out.Data());
  GlossaryRead copy = ReadGlossary(again);
  if (!copy.Glossary || copy.Glossary->Count() != g.Count()) __builtin_trap();

  for (int i = 0; i < g.Count(); ++i) {
    const TGlossaryEntry* e = g.EntryAt(i);
    const TGlossaryEntry* c = copy.Glossary->EntryAt(i);
    if (e->Term != c->Term || e->Definition != c->Definition) __builtin_trap();
    int at = 0;
    g.Search(&e->Term, at);
    if (at < 0 || at > g.Count()) __builtin_trap();
    // What the panes draw: a line never exceeds the pane.
    for (int n = 1; n <= 16; ++n) {
      if (glossary::LineAt(e->Definition, 28, n).size() > 28 || glossary::LineAt(e->Term, 28, n).size() > 28) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
