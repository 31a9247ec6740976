// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TStream: a sequence of bytes with a position, and the framework's way of
// writing objects into it. Every number is written little-endian with its
// exact width, byte by byte, whatever the host; nothing is ever written as
// raw memory. Errors are never thrown: the first one is kept in Status and
// every later operation does nothing (reads give zeros) until Reset.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tv/objects.h"

// Values of TStream::Status.
enum : int {
  stOk = 0,
  stError = -1,       // a failed seek or truncate, or data out of its range
  stInitError = -2,   // the file did not open
  stReadError = -3,   // a read past the end, or the system refused it
  stWriteError = -4,  // the system refused a write
  stGetError = -5,    // Get met a type number that no loadable type has
  stPutError = -6,    // Put met an object of an unregistered type
};

class TStream : public TObject {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  int Status = stOk;
  int ErrorInfo = 0;  // what the failing step knew: errno, a type number, a bad value

  // Fills all `count` bytes of `buffer`, or on error or at the end of the
  // data fills all of them with zeros and sets the status.
  virtual void Read(void* buffer, std::size_t count) = 0;
  virtual void Write(const void* buffer, std::size_t count) = 0;
  virtual void Seek(std::int64_t pos) = 0;
  // Both give -1 once the stream is in error.
  virtual std::int64_t GetPos() = 0;
  virtual std::int64_t GetSize() = 0;
  // Makes the current position the end of the data (past the old end, the
  // gap reads as zeros).
  virtual void Truncate() = 0;
  virtual void Flush() {}
  // Records an error unless one is already recorded.
  virtual void Error(int code, int info);
  void Reset();

  std::uint8_t ReadUint8();
  std::uint16_t ReadUint16();
  std::int16_t ReadInt16();
  std::int32_t ReadInt32();
  void WriteUint8(std::uint8_t value);
  void WriteUint16(std::uint16_t value);
  void WriteInt16(std::int16_t value);
  void WriteInt32(std::int32_t value);

  // One length byte, then that many bytes. A length of 0, and any error,
  // give the empty string, which stands for the null string.
  std::string ReadStr();
  // Strings longer than 255 bytes cannot be written: stError, nothing written.
  void WriteStr(std::string_view text);

  // One object: its uint16 type number, then its registered Load. Type 0 is
  // an absent object (null, no error). On error the status says so and the
  // result is null or an object only partly read; either is safe to delete.
  TObject* Get();
  // The type number of the object's registered type, then its Store; null
  // writes type number 0.
  void Put(const TObject* object);

  // Objects nest (collections of collections); deeper nesting than this in
  // the data is refused so that bad data cannot exhaust the call stack.
  static constexpr int MaxGetDepth = 64;

 private:
  int getDepth_ = 0;
};
