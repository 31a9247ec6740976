// SPDX-License-Identifier: BSD-2-Clause
#include "screenart/crunched_screen.h"

using namespace crunch;

DecodeReport DecodeCrunched(std::span<const std::uint8_t> data, std::span<std::uint8_t> destination) {
  DecodeReport report;
  std::uint8_t attribute = 0;
  // Byte offsets into destination; they may run past its end, and only
  // the writes are clipped, so a next-line code always moves a whole row.
  std::size_t rowStart = 0;
  std::size_t position = 0;
  auto put = [&](std::uint8_t ch, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k, position += 2) {
      if (position + 1 < destination.size()) {
        destination[position] = ch;
        destination[position + 1] = attribute;
      } else {
        ++report.DroppedCells;
      }
    }
  };

  std::size_t i = 0;
  while (i < data.size()) {
    const std::uint8_t code = data[i++];
    if (code <= kLastForeground) {
      attribute = static_cast<std::uint8_t>((attribute & 0xF0) | code);
    } else if (code <= kLastBackground) {
      attribute = static_cast<std::uint8_t>((attribute & 0x8F) | ((code - kFirstBackground) << 4));
    } else if (code == kNextLine) {
      rowStart += kRowBytes;
      position = rowStart;
      ++report.NextLines;
    } else if (code == kSpaceRun) {
      if (data.size() - i < 1) {
        report.Truncated = true;
        break;
      }
      put(' ', std::size_t{data[i]} + 1);
      i += 1;
    } else if (code == kCharRun) {
      if (data.size() - i < 2) {
        report.Truncated = true;
        break;
      }
      put(data[i + 1], std::size_t{data[i]} + 1);
      i += 2;
    } else if (code == kBlinkToggle) {
      attribute ^= 0x80;
    } else if (code >= kFirstLiteral) {
      put(code, 1);
    }
    // 28-31: nothing.
  }
  return report;
}

void UncrunchScreen(const std::uint8_t* source, std::span<std::uint8_t> destination, std::uint16_t length) {
  if (length == 0) return;
  DecodeCrunched({source, length}, destination);
}
