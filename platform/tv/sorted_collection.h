// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TSortedCollection: a collection kept in the order of its items' keys. A
// derived type says what an item's key is (KeyOf, the item itself unless
// overridden) and how two keys compare (Compare). Loading from a stream
// keeps the stream's order: the data must already be sorted.

#include "platform/tv/collection.h"

class TSortedCollection : public TCollection {
 public:
  TSortedCollection(int limit, int delta) : TCollection(limit, delta) {}
  // The collection's stream form followed by the Duplicates byte.
  explicit TSortedCollection(TStream& s);

  // Whether Insert accepts an item whose key is already present.
  bool Duplicates = false;

  // Negative, zero or positive as key1 is less than, equal to or greater
  // than key2.
  virtual int Compare(const void* key1, const void* key2) const = 0;
  virtual const void* KeyOf(const TObject* item) const { return item; }
  // Binary search: `index` becomes the position of the first key not less
  // than `key` (Count when there is none); true when that key equals it.
  virtual bool Search(const void* key, int& index) const;
  // Among equal keys the search finds the item itself; an item out of order
  // is still found, by looking at every item.
  int IndexOf(const TObject* item) const override;
  // In key order, after any equal keys. An item whose key is present is
  // refused unless Duplicates is set; on false the caller keeps the item.
  bool Insert(TObject* item) override;
  void Store(TStream& s) const override;
};
