// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The keyboard's 16-bit key codes: the scan code in the high byte and the
// character in the low byte, as a PC BIOS reports them, and the shift-state
// bits that come with each key.

#include <cstdint>

// clang-format off
constexpr std::uint16_t kbNoKey      = 0x0000;
constexpr std::uint16_t kbEsc        = 0x011B, kbAltSpace   = 0x0200;
constexpr std::uint16_t kbCtrlIns    = 0x0400, kbShiftIns   = 0x0500;
constexpr std::uint16_t kbCtrlDel    = 0x0600, kbShiftDel   = 0x0700;
constexpr std::uint16_t kbBack       = 0x0E08, kbCtrlBack   = 0x0E7F;
constexpr std::uint16_t kbShiftTab   = 0x0F00, kbTab        = 0x0F09;
constexpr std::uint16_t kbCtrlEnter  = 0x1C0A, kbEnter      = 0x1C0D;
constexpr std::uint16_t kbSpace      = 0x3920;

constexpr std::uint16_t kbCtrlA = 0x1E01, kbCtrlB = 0x3002, kbCtrlC = 0x2E03, kbCtrlD = 0x2004,
                        kbCtrlE = 0x1205, kbCtrlF = 0x2106, kbCtrlG = 0x2207, kbCtrlH = 0x2308,
                        kbCtrlI = 0x1709, kbCtrlJ = 0x240A, kbCtrlK = 0x250B, kbCtrlL = 0x260C,
                        kbCtrlM = 0x320D, kbCtrlN = 0x310E, kbCtrlO = 0x180F, kbCtrlP = 0x1910,
                        kbCtrlQ = 0x1011, kbCtrlR = 0x1312, kbCtrlS = 0x1F13, kbCtrlT = 0x1414,
                        kbCtrlU = 0x1615, kbCtrlV = 0x2F16, kbCtrlW = 0x1117, kbCtrlX = 0x2D18,
                        kbCtrlY = 0x1519, kbCtrlZ = 0x2C1A;

constexpr std::uint16_t kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300,
                        kbAltT = 0x1400, kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700,
                        kbAltO = 0x1800, kbAltP = 0x1900, kbAltA = 0x1E00, kbAltS = 0x1F00,
                        kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300,
                        kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00,
                        kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000,
                        kbAltN = 0x3100, kbAltM = 0x3200;
constexpr std::uint16_t kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00,
                        kbAlt5 = 0x7C00, kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00,
                        kbAlt9 = 0x8000, kbAlt0 = 0x8100, kbAltMinus = 0x8200, kbAltEqual = 0x8300;

constexpr std::uint16_t kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
                        kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,
                        kbF11 = 0x8500, kbF12 = 0x8600;
constexpr std::uint16_t kbShiftF1 = 0x5400, kbShiftF10 = 0x5D00, kbShiftF11 = 0x8700, kbShiftF12 = 0x8800;
constexpr std::uint16_t kbCtrlF1  = 0x5E00, kbCtrlF5   = 0x6200, kbCtrlF10  = 0x6700,
                        kbCtrlF11 = 0x8900, kbCtrlF12  = 0x8A00;
constexpr std::uint16_t kbAltF1   = 0x6800, kbAltF3    = 0x6A00, kbAltF10   = 0x7100,
                        kbAltF11  = 0x8B00, kbAltF12   = 0x8C00;

constexpr std::uint16_t kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbLeft = 0x4B00,
                        kbRight = 0x4D00, kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100,
                        kbIns = 0x5200, kbDel = 0x5300;
constexpr std::uint16_t kbGrayMinus = 0x4A2D, kbGrayPlus = 0x4E2B;
constexpr std::uint16_t kbCtrlPrtSc = 0x7200, kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400,
                        kbCtrlEnd = 0x7500, kbCtrlPgDn = 0x7600, kbCtrlHome = 0x7700,
                        kbCtrlPgUp = 0x8400, kbCtrlUp = 0x8D00, kbCtrlDown = 0x9100,
                        kbCtrlTab = 0x9400;
constexpr std::uint16_t kbAltHome = 0x9700, kbAltUp = 0x9800, kbAltPgUp = 0x9900,
                        kbAltLeft = 0x9B00, kbAltRight = 0x9D00, kbAltEnd = 0x9F00,
                        kbAltDown = 0xA000, kbAltPgDn = 0xA100, kbAltIns = 0xA200,
                        kbAltDel = 0xA300, kbAltTab = 0xA500;

// Shift-state bits.
constexpr std::uint8_t kbRightShift = 0x01, kbLeftShift = 0x02, kbCtrlShift = 0x04,
                       kbAltShift = 0x08;
constexpr std::uint8_t kbShift = kbLeftShift | kbRightShift;

// Mouse buttons.
constexpr std::uint8_t mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04;
// clang-format on
