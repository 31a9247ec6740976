// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/key_codes.h"

#include <gtest/gtest.h>

#include "platform/screen/keys.h"

namespace textscreen {
namespace {

TEST(KeyForChar, PrintablesCarryUsScanCodes) {
  EXPECT_EQ(KeyForChar('a').Code, 0x1E61);
  EXPECT_EQ(KeyForChar('Q').Code, 0x1051);
  EXPECT_EQ(KeyForChar('z').Code, 0x2C7A);
  EXPECT_EQ(KeyForChar('0').Code, 0x0B30);
  EXPECT_EQ(KeyForChar('!').Code, 0x0221);
  EXPECT_EQ(KeyForChar('?').Code, 0x353F);
  EXPECT_EQ(KeyForChar('\\').Code, 0x2B5C);
  EXPECT_EQ(KeyForChar(' ').Code, kbSpace);
}

TEST(KeyForChar, ControlCharactersAreCtrlLetters) {
  const std::uint16_t ctrl[] = {kbCtrlA, kbCtrlB, kbCtrlC, kbCtrlD, kbCtrlE, kbCtrlF, kbCtrlG, kbBack,
                                kbTab,   kbCtrlEnter, kbCtrlK, kbCtrlL, kbEnter, kbCtrlN, kbCtrlO, kbCtrlP,
                                kbCtrlQ, kbCtrlR, kbCtrlS, kbCtrlT, kbCtrlU, kbCtrlV, kbCtrlW, kbCtrlX,
                                kbCtrlY, kbCtrlZ};
  for (int c = 1; c <= 26; ++c) EXPECT_EQ(KeyForChar(static_cast<std::uint8_t>(c)).Code, ctrl[c - 1]) << c;
  EXPECT_EQ(KeyForChar(27).Code, kbEsc);
  EXPECT_EQ(KeyForChar(127).Code, kbBack);
}

TEST(KeyForChar, UpperHalfHasNoScanCode) { EXPECT_EQ(KeyForChar(0x82).Code, 0x0082); }

TEST(AltKeyForChar, LettersDigitsAndFew) {
  EXPECT_EQ(AltKeyForChar('x')->Code, kbAltX);
  EXPECT_EQ(AltKeyForChar('q')->Code, kbAltQ);
  EXPECT_EQ(AltKeyForChar('m')->Code, kbAltM);
  EXPECT_EQ(AltKeyForChar('S')->Code, kbAltS);
  EXPECT_EQ(AltKeyForChar('1')->Code, kbAlt1);
  EXPECT_EQ(AltKeyForChar('9')->Code, kbAlt9);
  EXPECT_EQ(AltKeyForChar('0')->Code, kbAlt0);
  EXPECT_EQ(AltKeyForChar('#'), std::nullopt);
}

TEST(ModifiedKey, CombinationsGiveTheirOwnCodes) {
  struct Case {
    NamedKey Key;
    std::uint8_t Shift;
    std::uint16_t Code;
  };
  for (Case c : {Case{NamedKey::PgDn, 0, kbPgDn}, {NamedKey::PgDn, kbCtrlShift, kbCtrlPgDn},
                 {NamedKey::PgUp, kbCtrlShift, kbCtrlPgUp}, {NamedKey::Up, kbLeftShift, kbUp},
                 {NamedKey::Tab, kbLeftShift, kbShiftTab}, {NamedKey::Ins, kbLeftShift, kbShiftIns},
                 {NamedKey::Del, kbCtrlShift, kbCtrlDel}, {NamedKey::F1, 0, kbF1}, {NamedKey::F10, 0, kbF10},
                 {NamedKey::F5, kbCtrlShift, kbCtrlF5}, {NamedKey::F1, kbLeftShift, kbShiftF1},
                 {NamedKey::F10, kbAltShift, kbAltF10}, {NamedKey::F11, 0, kbF11},
                 {NamedKey::F12, kbCtrlShift, kbCtrlF12}, {NamedKey::Left, kbAltShift, kbAltLeft},
                 {NamedKey::Home, kbCtrlShift | kbLeftShift, kbCtrlHome}})
    EXPECT_EQ(ModifiedKey(c.Key, c.Shift), (KeyStroke{c.Code, c.Shift}));
}

TEST(FunctionKeyForDigit, EscDigitTable) {
  EXPECT_EQ(FunctionKeyForDigit('1'), kbF1);
  EXPECT_EQ(FunctionKeyForDigit('5'), kbF5);
  EXPECT_EQ(FunctionKeyForDigit('9'), kbF9);
  EXPECT_EQ(FunctionKeyForDigit('0'), kbF10);
  EXPECT_EQ(FunctionKeyForDigit('a'), std::nullopt);
}

}  // namespace
}  // namespace textscreen
