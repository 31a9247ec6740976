// SPDX-License-Identifier: BSD-2-Clause
#include "course/topic_index.h"

#include "platform/tv/stream.h"

TTopicIndex::TTopicIndex(TStream& s) {
  const std::uint16_t count = s.ReadUint16();
  if (s.Status != stOk) return;
  if (count > MaxCount) {
    s.Error(stError, count);
    return;
  }
  positions_.reserve(count);
  for (int i = 0; i < count; ++i) {
    const std::int32_t position = s.ReadInt32();
    if (s.Status != stOk) return;
    positions_.push_back(position);
  }
}

void TTopicIndex::Store(TStream& s) const {
  s.WriteUint16(static_cast<std::uint16_t>(positions_.size()));
  for (std::int32_t position : positions_) s.WriteInt32(position);
}

std::int32_t TTopicIndex::PositionOf(int i) const {
  if (i < 0 || i >= Count()) return -1;
  return positions_[static_cast<std::size_t>(i)];
}

bool TTopicIndex::SetPosition(int i, std::int32_t position) {
  if (i < 0 || i >= MaxCount) return false;
  if (i >= Count()) positions_.resize(static_cast<std::size_t>(i) + 1, 0);
  positions_[static_cast<std::size_t>(i)] = position;
  return true;
}
