// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/memory_stream.h"

#include <cerrno>
#include <cstring>

void TMemoryStream::Read(void* buffer, std::size_t count) {
  const auto size = static_cast<std::int64_t>(data_.size());
  if (Status == stOk && pos_ <= size && count <= static_cast<std::uint64_t>(size - pos_)) {
    if (count > 0) std::memcpy(buffer, data_.data() + pos_, count);
    pos_ += static_cast<std::int64_t>(count);
    return;
  }
  if (count > 0) std::memset(buffer, 0, count);
  Error(stReadError, 0);
}

void TMemoryStream::Write(const void* buffer, std::size_t count) {
  if (Status != stOk || count == 0) return;
  if (count > static_cast<std::uint64_t>(MaxSize - pos_)) {
    Error(stWriteError, ENOSPC);
    return;
  }
  const auto end = static_cast<std::size_t>(pos_) + count;
  if (end > data_.size()) data_.resize(end);
  std::memcpy(data_.data() + pos_, buffer, count);
  pos_ = static_cast<std::int64_t>(end);
}

void TMemoryStream::Seek(std::int64_t pos) {
  if (Status != stOk) return;
  if (pos < 0 || pos > MaxSize) {
    Error(stError, EINVAL);
    return;
  }
  pos_ = pos;
}

std::int64_t TMemoryStream::GetPos() { return Status == stOk ? pos_ : -1; }

std::int64_t TMemoryStream::GetSize() { return Status == stOk ? static_cast<std::int64_t>(data_.size()) : -1; }

void TMemoryStream::Truncate() {
  if (Status != stOk) return;
  data_.resize(static_cast<std::size_t>(pos_));
}
