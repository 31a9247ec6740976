// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/draw_buffer.h"

void TDrawBuffer::MoveChar(int indent, char c, std::uint8_t attr, int count) {
  for (int i = indent; i < indent + count; ++i) {
    if (!InRange(i)) continue;
    if (c != 0) cells_[static_cast<std::size_t>(i)].Char = static_cast<std::uint8_t>(c);
    if (attr != 0) cells_[static_cast<std::size_t>(i)].Attr = attr;
  }
}

void TDrawBuffer::MoveStr(int indent, std::string_view s, std::uint8_t attr) {
  for (std::size_t k = 0; k < s.size(); ++k) {
    int i = indent + static_cast<int>(k);
    if (!InRange(i)) continue;
    cells_[static_cast<std::size_t>(i)].Char = static_cast<std::uint8_t>(s[k]);
    if (attr != 0) cells_[static_cast<std::size_t>(i)].Attr = attr;
  }
}

void TDrawBuffer::MoveCStr(int indent, std::string_view s, std::uint16_t attrs) {
  bool highlighted = false;
  int i = indent;
  for (char c : s) {
    if (c == '~') {
      highlighted = !highlighted;
      continue;
    }
    if (InRange(i)) {
      cells_[static_cast<std::size_t>(i)].Char = static_cast<std::uint8_t>(c);
      cells_[static_cast<std::size_t>(i)].Attr =
          static_cast<std::uint8_t>(highlighted ? (attrs >> 8) : (attrs & 0xFF));
    }
    ++i;
  }
}

void TDrawBuffer::MoveBuf(int indent, const void* source, std::uint8_t attr, int count) {
  const auto* bytes = static_cast<const std::uint8_t*>(source);
  for (int k = 0; k < count; ++k) {
    int i = indent + k;
    if (!InRange(i)) continue;
    cells_[static_cast<std::size_t>(i)].Char = bytes[k];
    if (attr != 0) cells_[static_cast<std::size_t>(i)].Attr = attr;
  }
}

void TDrawBuffer::PutChar(int indent, char c) {
  if (InRange(indent)) cells_[static_cast<std::size_t>(indent)].Char = static_cast<std::uint8_t>(c);
}

void TDrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
  if (InRange(indent)) cells_[static_cast<std::size_t>(indent)].Attr = attr;
}

int CStrLen(std::string_view s) {
  int n = 0;
  for (char c : s)
    if (c != '~') ++n;
  return n;
}
