// SPDX-License-Identifier: BSD-2-Clause
#include "glossary/glossary_entry.h"

#include <utility>

#include "platform/tv/stream.h"

static_assert(TGlossaryEntry::TermKey != TGlossaryEntry::DefinitionKey && TGlossaryEntry::TermKey != 0 &&
              TGlossaryEntry::DefinitionKey != 0);

namespace {

std::string Scrambled(std::string text, std::uint8_t key) {
  for (char& c : text) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ key);
  return text;
}

}  // namespace

TGlossaryEntry::TGlossaryEntry(std::string term, std::string definition)
    : Term(std::move(term)), Definition(std::move(definition)) {}

TGlossaryEntry::TGlossaryEntry(TStream& s) {
  Term = Scrambled(s.ReadStr(), TermKey);
  Definition = Scrambled(s.ReadStr(), DefinitionKey);
}

void TGlossaryEntry::Store(TStream& s) const {
  s.WriteStr(Scrambled(Term, TermKey));
  s.WriteStr(Scrambled(Definition, DefinitionKey));
}
