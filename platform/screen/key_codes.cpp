// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/key_codes.h"

#include <array>

#include "platform/screen/keys.h"

namespace textscreen {

namespace {

// Scan codes of the US keyboard for printable ASCII (32-126), 0 where the
// character has no key of its own.
constexpr std::array<std::uint8_t, 128> MakeScanCodes() {
  std::array<std::uint8_t, 128> s{};
  const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  const std::uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; rows[r][i] != 0; ++i) {
      s[static_cast<unsigned char>(rows[r][i])] = static_cast<std::uint8_t>(first[r] + i);
      s[static_cast<unsigned char>(shifted[r][i])] = static_cast<std::uint8_t>(first[r] + i);
    }
  }
  s[' '] = 0x39;
  return s;
}
constexpr auto kScanCodes = MakeScanCodes();

std::uint16_t Code(std::uint8_t scan, std::uint8_t ch) { return static_cast<std::uint16_t>(scan << 8 | ch); }

struct NamedCodes {
  std::uint16_t Plain, Shifted, Ctrl, Alt;
};

NamedCodes CodesOf(NamedKey key) {
  switch (key) {
    case NamedKey::Up: return {kbUp, kbUp, kbCtrlUp, kbAltUp};
    case NamedKey::Down: return {kbDown, kbDown, kbCtrlDown, kbAltDown};
    case NamedKey::Left: return {kbLeft, kbLeft, kbCtrlLeft, kbAltLeft};
    case NamedKey::Right: return {kbRight, kbRight, kbCtrlRight, kbAltRight};
    case NamedKey::Home: return {kbHome, kbHome, kbCtrlHome, kbAltHome};
    case NamedKey::End: return {kbEnd, kbEnd, kbCtrlEnd, kbAltEnd};
    case NamedKey::PgUp: return {kbPgUp, kbPgUp, kbCtrlPgUp, kbAltPgUp};
    case NamedKey::PgDn: return {kbPgDn, kbPgDn, kbCtrlPgDn, kbAltPgDn};
    case NamedKey::Ins: return {kbIns, kbShiftIns, kbCtrlIns, kbAltIns};
    case NamedKey::Del: return {kbDel, kbShiftDel, kbCtrlDel, kbAltDel};
    case NamedKey::Tab: return {kbTab, kbShiftTab, kbCtrlTab, kbAltTab};
    case NamedKey::Enter: return {kbEnter, kbEnter, kbCtrlEnter, 0x1C00};
    case NamedKey::Back: return {kbBack, kbBack, kbCtrlBack, 0x0E00};
    case NamedKey::Esc: return {kbEsc, kbEsc, kbEsc, 0x0100};
    case NamedKey::F11: return {kbF11, kbShiftF11, kbCtrlF11, kbAltF11};
    case NamedKey::F12: return {kbF12, kbShiftF12, kbCtrlF12, kbAltF12};
    default: {
      auto n = static_cast<std::uint16_t>(static_cast<int>(key) - static_cast<int>(NamedKey::F1));
      return {static_cast<std::uint16_t>(kbF1 + n * 0x100), static_cast<std::uint16_t>(kbShiftF1 + n * 0x100),
              static_cast<std::uint16_t>(kbCtrlF1 + n * 0x100), static_cast<std::uint16_t>(kbAltF1 + n * 0x100)};
    }
  }
}

}  // namespace

KeyStroke KeyForChar(std::uint8_t ch) {
  switch (ch) {
    case 8:
    case 127: return {kbBack, 0};
    case 9: return {kbTab, 0};
    case 10: return {kbCtrlEnter, kbCtrlShift};
    case 13: return {kbEnter, 0};
    case 27: return {kbEsc, 0};
    case 0: return {0x0300, kbCtrlShift};  // Ctrl-2 / Ctrl-@
    case 28: return {Code(0x2B, 28), kbCtrlShift};
    case 29: return {Code(0x1B, 29), kbCtrlShift};
    case 30: return {Code(0x07, 30), kbCtrlShift};
    case 31: return {Code(0x0C, 31), kbCtrlShift};
    default: break;
  }
  if (ch < 27) return {Code(kScanCodes['a' + ch - 1], ch), kbCtrlShift};
  if (ch < 128) {
    bool upper = (ch >= 'A' && ch <= 'Z');
    return {Code(kScanCodes[ch], ch), upper ? kbLeftShift : std::uint8_t{0}};
  }
  return {Code(0, ch), 0};
}

std::optional<KeyStroke> AltKeyForChar(char ch) {
  if (ch >= 'A' && ch <= 'Z') return KeyStroke{Code(kScanCodes[static_cast<unsigned char>(ch)], 0), kbAltShift | kbLeftShift};
  if (ch >= 'a' && ch <= 'z') return KeyStroke{Code(kScanCodes[static_cast<unsigned char>(ch)], 0), kbAltShift};
  if (ch >= '1' && ch <= '9') return KeyStroke{static_cast<std::uint16_t>(kbAlt1 + (ch - '1') * 0x100), kbAltShift};
  switch (ch) {
    case '0': return KeyStroke{kbAlt0, kbAltShift};
    case '-': return KeyStroke{kbAltMinus, kbAltShift};
    case '=': return KeyStroke{kbAltEqual, kbAltShift};
    case ' ': return KeyStroke{kbAltSpace, kbAltShift};
    default: return std::nullopt;
  }
}

KeyStroke ModifiedKey(NamedKey key, std::uint8_t shift) {
  NamedCodes codes = CodesOf(key);
  std::uint16_t code = codes.Plain;
  if (shift & kbAltShift)
    code = codes.Alt;
  else if (shift & kbCtrlShift)
    code = codes.Ctrl;
  else if (shift & kbShift)
    code = codes.Shifted;
  return {code, shift};
}

std::optional<std::uint16_t> FunctionKeyForDigit(char digit) {
  if (digit == '0') return kbF10;
  if (digit >= '1' && digit <= '9') return static_cast<std::uint16_t>(kbF1 + (digit - '1') * 0x100);
  return std::nullopt;
}

}  // namespace textscreen
