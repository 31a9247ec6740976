// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/stream.h"

#include <typeinfo>

#include "platform/tv/stream_registry.h"

void TStream::Error(int code, int info) {
  if (Status != stOk) return;
  Status = code;
  ErrorInfo = info;
}

void TStream::Reset() {
  Status = stOk;
  ErrorInfo = 0;
}

std::uint8_t TStream::ReadUint8() {
  std::uint8_t b = 0;
  Read(&b, 1);
  return b;
}

std::uint16_t TStream::ReadUint16() {
  std::uint8_t b[2];
  Read(b, sizeof b);
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::int16_t TStream::ReadInt16() { return static_cast<std::int16_t>(ReadUint16()); }

std::int32_t TStream::ReadInt32() {
  std::uint8_t b[4];
  Read(b, sizeof b);
  std::uint32_t v = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  return static_cast<std::int32_t>(v);
}

void TStream::WriteUint8(std::uint8_t value) { Write(&value, 1); }

void TStream::WriteUint16(std::uint16_t value) {
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
  Write(b, sizeof b);
}

void TStream::WriteInt16(std::int16_t value) { WriteUint16(static_cast<std::uint16_t>(value)); }

void TStream::WriteInt32(std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                             static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
  Write(b, sizeof b);
}

std::string TStream::ReadStr() {
  const std::uint8_t length = ReadUint8();
  if (length == 0) return {};
  std::string text(length, '\0');
  Read(text.data(), length);
  if (Status != stOk) return {};
  return text;
}

void TStream::WriteStr(std::string_view text) {
  if (text.size() > 255) {
    Error(stError, static_cast<int>(text.size()));
    return;
  }
  WriteUint8(static_cast<std::uint8_t>(text.size()));
  Write(text.data(), text.size());
}

TObject* TStream::Get() {
  const std::uint16_t objType = ReadUint16();
  if (Status != stOk || objType == 0) return nullptr;
  const TStreamRec* rec = FindStreamRec(objType);
  if (rec == nullptr || rec->Load == nullptr || getDepth_ >= MaxGetDepth) {
    Error(stGetError, objType);
    return nullptr;
  }
  ++getDepth_;
  TObject* object = rec->Load(*this);
  --getDepth_;
  return object;
}

void TStream::Put(const TObject* object) {
  if (object == nullptr) {
    WriteUint16(0);
    return;
  }
  const TStreamRec* rec = FindStreamRec(typeid(*object));
  if (rec == nullptr || rec->Store == nullptr) {
    Error(stPutError, 0);
    return;
  }
  WriteUint16(rec->ObjType);
  rec->Store(*object, *this);
}
