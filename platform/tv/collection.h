// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TCollection: a list of objects that it owns, indexed from 0, with the
// capacity bookkeeping of the framework's stream layout (Limit, the
// capacity, grows by Delta when full). Items may be null: an absent item in
// a stream reads back as null.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/tv/objects.h"

class TStream;

// The most items a collection holds: what one 64 KiB table of 4-byte item
// pointers held. Larger limits are cut to it.
inline constexpr int MaxCollectionSize = 16380;

class TCollection : public TObject {
 public:
  TCollection(int limit, int delta);
  // The stream form: int16 count, limit and delta, then each item as Get
  // reads it. On bad data the stream's status says so and the collection
  // keeps the items read before the fault.
  explicit TCollection(TStream& s);
  // Frees every item. A derived class that overrides FreeItem must call
  // FreeAll in its own destructor, because here the override is no longer
  // reached.
  ~TCollection() override;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  int Limit() const { return limit_; }
  int Delta() const { return delta_; }
  std::span<TObject* const> Items() const { return items_; }
  // Values below Count act as Count, values above MaxCollectionSize as it.
  void SetLimit(int limit);
  void SetDelta(std::int16_t delta) { delta_ = delta; }

  // Null outside 0..Count-1.
  TObject* At(int index) const;
  // -1 when the item is not in the collection.
  virtual int IndexOf(const TObject* item) const;
  // Takes ownership and returns true, or returns false when the index is
  // outside 0..Count or the collection already holds MaxCollectionSize
  // items; the caller then still owns the item.
  bool AtInsert(int index, TObject* item);
  // Removes without freeing: the caller owns the item afterwards.
  void AtDelete(int index);
  // Removes and frees.
  void AtFree(int index);
  // At the end here; in order in a sorted collection. Ownership as AtInsert.
  virtual bool Insert(TObject* item);
  // Removes the item if present and frees it.
  void Free(TObject* item);
  void FreeAll();
  virtual void FreeItem(TObject* item);

  // Calls action(item) for each item in order.
  template <class F>
  void ForEach(F&& action) const {
    for (int i = 0; i < Count(); ++i) action(items_[static_cast<std::size_t>(i)]);
  }
  // The first item for which test(item) is true, or null.
  template <class F>
  TObject* FirstThat(F&& test) const {
    for (int i = 0; i < Count(); ++i) {
      if (test(items_[static_cast<std::size_t>(i)])) return items_[static_cast<std::size_t>(i)];
    }
    return nullptr;
  }

  virtual void Store(TStream& s) const;

 private:
  std::vector<TObject*> items_;
  int limit_ = 0;
  std::int16_t delta_ = 0;
};
