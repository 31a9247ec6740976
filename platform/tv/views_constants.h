// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The framework's standard numbers: event classes, commands, view state and
// option bits, grow and drag modes, help contexts. Key codes are the
// keyboard's (platform/screen/keys.h).

#include <cstdint>

#include "platform/screen/keys.h"

// clang-format off
// Event classes.
constexpr std::uint16_t evNothing = 0x0000, evMouseDown = 0x0001, evMouseUp = 0x0002,
                        evMouseMove = 0x0004, evMouseAuto = 0x0008, evKeyDown = 0x0010,
                        evMouseWheel = 0x0020, evCommand = 0x0100, evBroadcast = 0x0200;
constexpr std::uint16_t evMouse = 0x000F, evKeyboard = 0x0010, evMessage = 0xFF00;

// Standard commands.
constexpr std::uint16_t cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4,
                        cmZoom = 5, cmResize = 6, cmNext = 7, cmPrev = 8, cmHelp = 9,
                        cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13, cmDefault = 14;
// Standard broadcasts.
constexpr std::uint16_t cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
                        cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55,
                        cmListItemSelected = 56;

// View state.
constexpr std::uint16_t sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004,
                        sfShadow = 0x008, sfActive = 0x010, sfSelected = 0x020,
                        sfFocused = 0x040, sfDragging = 0x080, sfDisabled = 0x100,
                        sfModal = 0x200, sfDefault = 0x400, sfExposed = 0x800;

// View options.
constexpr std::uint16_t ofSelectable = 0x001, ofTopSelect = 0x002, ofFirstClick = 0x004,
                        ofFramed = 0x008, ofPreProcess = 0x010, ofPostProcess = 0x020,
                        ofBuffered = 0x040, ofTileable = 0x080, ofCenterX = 0x100,
                        ofCenterY = 0x200, ofCentered = 0x300, ofValidate = 0x400;

// Grow modes. gfKeepInside is for windows of a fixed size (TWindow):
// whatever size its owner takes, the window keeps its own, moves just
// enough to stay inside the owner (a centred one is centred again), and is
// cut to the owner's size only while the owner is smaller than it.
constexpr std::uint8_t gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
                       gfGrowAll = 0x0F, gfGrowRel = 0x10, gfKeepInside = 0x40;

// Drag modes.
constexpr std::uint8_t dmDragMove = 0x01, dmDragGrow = 0x02, dmLimitLoX = 0x10,
                       dmLimitLoY = 0x20, dmLimitHiX = 0x40, dmLimitHiY = 0x80,
                       dmLimitAll = 0xF0;

// Help contexts of the framework.
constexpr std::uint16_t hcNoContext = 0, hcDragging = 1;

// Selection modes of TGroup::SetCurrent.
enum class SelectMode { Normal, Enter, Leave };
// clang-format on
