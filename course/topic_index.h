// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The index of a topic file: for each topic number from 0, the file offset
// at which that topic's object begins (0 or less: no such topic).

#include <cstdint>
#include <vector>

#include "platform/tv/objects.h"

class TStream;

class TTopicIndex : public TObject {
 public:
  // Entries that a 16-bit table size allows.
  static constexpr int MaxCount = 16383;

  TTopicIndex() = default;
  // Stream form after the type number: uint16 count, then count int32
  // positions, read at once. A count over MaxCount sets stError and reads
  // nothing more; a table cut short leaves the index empty.
  explicit TTopicIndex(TStream& s);

  void Store(TStream& s) const;

  int Count() const { return static_cast<int>(positions_.size()); }
  // Entry i, or -1 outside 0..Count-1.
  std::int32_t PositionOf(int i) const;
  // Records where topic i begins, growing the index with absent entries.
  // False (nothing changed) for i outside 0..MaxCount-1.
  bool SetPosition(int i, std::int32_t position);

 private:
  std::vector<std::int32_t> positions_;
};
