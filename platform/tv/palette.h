// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// A palette maps a view's colour numbers (1-based) to its owner's colour
// numbers; the application's palette maps them to attribute bytes.

#include <cstdint>
#include <initializer_list>
#include <string>

class TPalette {
 public:
  TPalette() = default;
  TPalette(std::initializer_list<std::uint8_t> entries) : entries_(entries.begin(), entries.end()) {}
  explicit TPalette(std::string entries) : entries_(std::move(entries)) {}

  int Size() const { return static_cast<int>(entries_.size()); }
  // Entry i, 1-based; 0 when outside the palette.
  std::uint8_t operator[](int i) const {
    return (i >= 1 && i <= Size()) ? static_cast<std::uint8_t>(entries_[static_cast<std::size_t>(i - 1)]) : 0;
  }

 private:
  std::string entries_;
};
