// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TBufStream: a file stream that reads and writes through a buffer of a
// given size, so that the many small reads of an object stream cost few
// system calls. Written bytes reach the file on Flush, on a seek-and-write
// outside the buffered range, and when the stream is destroyed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/dos_stream.h"

class TBufStream : public TDosStream {
 public:
  // A size of 0 is taken as 1.
  TBufStream(const std::string& fileName, std::uint16_t mode, std::size_t bufSize);
  ~TBufStream() override;

  void Read(void* buffer, std::size_t count) override;
  void Write(const void* buffer, std::size_t count) override;
  std::int64_t GetSize() override;
  void Truncate() override;
  void Flush() override;

 private:
  bool Holds(std::int64_t pos) const { return pos >= bufStart_ && pos < bufStart_ + static_cast<std::int64_t>(bufLen_); }

  // The buffer holds the file's bytes from bufStart_ on, bufLen_ of them;
  // when dirty_ they are newer than the file's.
  std::vector<std::uint8_t> buffer_;
  std::int64_t bufStart_ = 0;
  std::size_t bufLen_ = 0;
  bool dirty_ = false;
};
