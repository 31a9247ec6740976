// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// A set of the 65,536 command numbers. Commands above 255 are always
// enabled, as they cannot be disabled in the framework's command set.

#include <bitset>
#include <cstdint>

class TCommandSet {
 public:
  TCommandSet() = default;
  static TCommandSet All() {
    TCommandSet s;
    s.bits_.set();
    return s;
  }

  bool Has(std::uint16_t cmd) const { return cmd > 255 || bits_.test(cmd); }
  void EnableCmd(std::uint16_t cmd) { if (cmd <= 255) bits_.set(cmd); }
  void DisableCmd(std::uint16_t cmd) { if (cmd <= 255) bits_.reset(cmd); }
  void EnableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
  void DisableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }
  bool IsEmpty() const { return bits_.none(); }

  TCommandSet& operator+=(std::uint16_t cmd) { EnableCmd(cmd); return *this; }
  TCommandSet& operator-=(std::uint16_t cmd) { DisableCmd(cmd); return *this; }
  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  std::bitset<256> bits_;
};
