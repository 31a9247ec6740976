// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/buf_stream.h"

#include <algorithm>
#include <cstring>

TBufStream::TBufStream(const std::string& fileName, std::uint16_t mode, std::size_t bufSize)
    : TDosStream(fileName, mode), buffer_(std::max<std::size_t>(bufSize, 1)) {}

TBufStream::~TBufStream() { TBufStream::Flush(); }

void TBufStream::Flush() {
  if (Status != stOk || !dirty_) return;
  if (WriteAt(bufStart_, buffer_.data(), bufLen_)) dirty_ = false;
}

void TBufStream::Read(void* buffer, std::size_t count) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::size_t left = count;
  std::int64_t pos = pos_;
  while (Status == stOk && left > 0) {
    if (Holds(pos)) {
      const auto offset = static_cast<std::size_t>(pos - bufStart_);
      const std::size_t n = std::min(left, bufLen_ - offset);
      std::memcpy(out, buffer_.data() + offset, n);
      out += n;
      left -= n;
      pos += static_cast<std::int64_t>(n);
      continue;
    }
    Flush();
    if (Status != stOk) break;
    if (left >= buffer_.size()) {
      // Too big for the buffer: straight into the caller's memory.
      const std::size_t n = ReadAt(pos, out, left);
      left -= n;
      pos += static_cast<std::int64_t>(n);
      break;
    }
    bufStart_ = pos;
    bufLen_ = ReadAt(pos, buffer_.data(), buffer_.size());
    if (bufLen_ == 0) break;  // the end of the file
  }
  if (Status == stOk && left == 0) {
    pos_ = pos;
    return;
  }
  if (count > 0) std::memset(buffer, 0, count);
  Error(stReadError, 0);
}

void TBufStream::Write(const void* buffer, std::size_t count) {
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  std::size_t left = count;
  std::int64_t pos = pos_;
  while (Status == stOk && left > 0) {
    if (bufLen_ == 0) {
      if (left >= buffer_.size()) {
        if (WriteAt(pos, in, left)) pos += static_cast<std::int64_t>(left);
        break;
      }
      bufStart_ = pos;
    }
    // Appends to the buffered range or overwrites inside it; anything else
    // sends the buffer to the file first and starts a new one here.
    const std::int64_t offset = pos - bufStart_;
    if (offset < 0 || offset > static_cast<std::int64_t>(bufLen_) || offset >= static_cast<std::int64_t>(buffer_.size())) {
      Flush();
      bufLen_ = 0;
      continue;
    }
    const auto at = static_cast<std::size_t>(offset);
    const std::size_t n = std::min(left, buffer_.size() - at);
    std::memcpy(buffer_.data() + at, in, n);
    bufLen_ = std::max(bufLen_, at + n);
    dirty_ = true;
    in += n;
    left -= n;
    pos += static_cast<std::int64_t>(n);
  }
  if (Status == stOk) pos_ = pos;
}

std::int64_t TBufStream::GetSize() {
  Flush();
  return TDosStream::GetSize();
}

void TBufStream::Truncate() {
  Flush();
  bufLen_ = 0;
  TDosStream::Truncate();
}
