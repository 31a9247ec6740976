// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/sorted_collection.h"

#include "platform/tv/stream.h"

TSortedCollection::TSortedCollection(TStream& s) : TCollection(s) { Duplicates = s.ReadUint8() != 0; }

bool TSortedCollection::Search(const void* key, int& index) const {
  int low = 0;
  int high = Count();
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (Compare(KeyOf(At(mid)), key) < 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  index = low;
  return low < Count() && Compare(KeyOf(At(low)), key) == 0;
}

int TSortedCollection::IndexOf(const TObject* item) const {
  if (item != nullptr) {
    const void* key = KeyOf(item);
    int i = 0;
    if (Search(key, i)) {
      for (; i < Count() && Compare(KeyOf(At(i)), key) == 0; ++i) {
        if (At(i) == item) return i;
      }
    }
  }
  return TCollection::IndexOf(item);
}

bool TSortedCollection::Insert(TObject* item) {
  const void* key = KeyOf(item);
  int i = 0;
  if (Search(key, i)) {
    if (!Duplicates) return false;
    while (i < Count() && Compare(KeyOf(At(i)), key) == 0) ++i;
  }
  return AtInsert(i, item);
}

void TSortedCollection::Store(TStream& s) const {
  TCollection::Store(s);
  s.WriteUint8(Duplicates ? 1 : 0);
}
