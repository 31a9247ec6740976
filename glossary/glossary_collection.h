// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TGlossaryCollection: the whole glossary, entries in ascending byte order
// of their terms (case-sensitive: every capital before every small letter).
// Loading keeps the file's order, so the file must already be sorted.

#include <cstdint>
#include <string_view>

#include "platform/tv/sorted_collection.h"

class TGlossaryEntry;

inline constexpr std::uint16_t GlossaryCollectionStreamType = 1282;

// -1, 0 or +1: bytes compared as unsigned codes over the shorter length,
// then the shorter string is the lesser.
int CompareTerms(std::string_view a, std::string_view b);

class TGlossaryCollection : public TSortedCollection {
 public:
  using TSortedCollection::TSortedCollection;

  // Keys are `const std::string*` terms.
  int Compare(const void* key1, const void* key2) const override;
  // The entry's term; an item that is no entry has the empty term.
  const void* KeyOf(const TObject* item) const override;

  // Null outside 0..Count-1 (a loaded glossary holds only entries).
  const TGlossaryEntry* EntryAt(int index) const;
};
