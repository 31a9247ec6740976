// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/collection.h"

#include <algorithm>

#include "platform/tv/stream.h"

TCollection::TCollection(int limit, int delta) : delta_(static_cast<std::int16_t>(std::clamp(delta, 0, 32767))) {
  SetLimit(limit);
}

TCollection::TCollection(TStream& s) {
  const std::int16_t count = s.ReadInt16();
  const std::int16_t limit = s.ReadInt16();
  delta_ = s.ReadInt16();
  if (s.Status != stOk) return;
  if (count < 0 || count > MaxCollectionSize) {
    s.Error(stError, count);
    return;
  }
  limit_ = std::clamp<int>(limit, count, MaxCollectionSize);
  // Grown one item at a time: the count is checked, but the data may still
  // end long before that many items.
  for (int i = 0; i < count; ++i) {
    TObject* item = s.Get();
    if (item != nullptr || s.Status == stOk) items_.push_back(item);
    if (s.Status != stOk) return;
  }
}

TCollection::~TCollection() { FreeAll(); }

void TCollection::SetLimit(int limit) { limit_ = std::clamp(limit, Count(), MaxCollectionSize); }

TObject* TCollection::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)];
}

int TCollection::IndexOf(const TObject* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

bool TCollection::AtInsert(int index, TObject* item) {
  if (index < 0 || index > Count() || Count() >= MaxCollectionSize) return false;
  // A delta of 0 still grows: a full collection below the maximum never
  // refuses an item.
  if (Count() == limit_) SetLimit(limit_ + std::max<int>(delta_, 1));
  items_.insert(items_.begin() + index, item);
  return true;
}

void TCollection::AtDelete(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

void TCollection::AtFree(int index) {
  if (index < 0 || index >= Count()) return;
  TObject* item = items_[static_cast<std::size_t>(index)];
  AtDelete(index);
  FreeItem(item);
}

bool TCollection::Insert(TObject* item) { return AtInsert(Count(), item); }

void TCollection::Free(TObject* item) {
  const int index = IndexOf(item);
  if (index >= 0) AtFree(index);
}

void TCollection::FreeAll() {
  // Emptied first, so that an item's destructor never sees itself listed.
  std::vector<TObject*> items;
  items.swap(items_);
  for (TObject* item : items) FreeItem(item);
}

void TCollection::FreeItem(TObject* item) { delete item; }

void TCollection::Store(TStream& s) const {
  s.WriteInt16(static_cast<std::int16_t>(Count()));
  s.WriteInt16(static_cast<std::int16_t>(limit_));
  s.WriteInt16(delta_);
  for (TObject* item : items_) s.Put(item);
}
