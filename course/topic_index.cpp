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
  // One read for the whole table, however many topics the file holds.
  std::vector<std::uint8_t> bytes(std::size_t{count} * 4);
  if (count > 0) s.Read(bytes.data(), bytes.size());
  if (s.Status != stOk) return;
  positions_.resize(count);
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    const std::uint8_t* b = &bytes[i * 4];
    positions_[i] = static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                              std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24);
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
