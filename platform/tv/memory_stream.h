// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TMemoryStream: a stream over bytes held in memory; writing past the end
// grows it (a gap left by a seek is filled with zeros).

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/tv/stream.h"

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> data) : data_(std::move(data)) {}

  const std::vector<std::uint8_t>& Data() const { return data_; }

  void Read(void* buffer, std::size_t count) override;
  void Write(const void* buffer, std::size_t count) override;
  void Seek(std::int64_t pos) override;
  std::int64_t GetPos() override;
  std::int64_t GetSize() override;
  void Truncate() override;

  // Writes that would make the data larger than this fail with stWriteError,
  // so that a seek to a wild position cannot take all memory.
  static constexpr std::int64_t MaxSize = std::int64_t{1} << 26;

 private:
  std::vector<std::uint8_t> data_;
  std::int64_t pos_ = 0;
};
