// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TDosStream: a stream on a file, opened in one of the four classic modes.
// The name is looked up as data files are: when no file has exactly that
// name, one whose name differs only in letter case is used. A file that
// does not open leaves the status stInitError. Destroying the stream closes
// the file.

#include <cstdint>
#include <string>

#include "platform/tv/stream.h"

// Opening modes (the numbers of the old system calls they stand for).
enum : std::uint16_t {
  stCreate = 0x3C00,     // a new, empty file for reading and writing (an old one is emptied)
  stOpenRead = 0x3D00,   // an existing file, reading only
  stOpenWrite = 0x3D01,  // an existing file, writing only
  stOpen = 0x3D02,       // an existing file, reading and writing
};

class TDosStream : public TStream {
 public:
  TDosStream(const std::string& fileName, std::uint16_t mode);
  ~TDosStream() override;

  void Read(void* buffer, std::size_t count) override;
  void Write(const void* buffer, std::size_t count) override;
  void Seek(std::int64_t pos) override;
  std::int64_t GetPos() override;
  std::int64_t GetSize() override;
  void Truncate() override;

 protected:
  // Positioned transfers for the buffered stream; they record a system
  // error in the status. ReadAt returns how many bytes it read (fewer at
  // the end of the file).
  std::size_t ReadAt(std::int64_t pos, void* buffer, std::size_t count);
  bool WriteAt(std::int64_t pos, const void* buffer, std::size_t count);

  std::int64_t pos_ = 0;  // the stream position, kept here rather than in the file

 private:
  int handle_ = -1;
};
