// SPDX-License-Identifier: BSD-2-Clause
#include "glossary/glossary_collection.h"

#include <algorithm>
#include <string>

#include "glossary/glossary_entry.h"

int CompareTerms(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int TGlossaryCollection::Compare(const void* key1, const void* key2) const {
  return CompareTerms(*static_cast<const std::string*>(key1), *static_cast<const std::string*>(key2));
}

const void* TGlossaryCollection::KeyOf(const TObject* item) const {
  static const std::string none;
  const auto* entry = dynamic_cast<const TGlossaryEntry*>(item);
  return entry != nullptr ? &entry->Term : &none;
}

const TGlossaryEntry* TGlossaryCollection::EntryAt(int index) const {
  return dynamic_cast<const TGlossaryEntry*>(At(index));
}
