// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// MessageBox: a small modal dialog with a text and a row of buttons,
// centred on the desktop; returns the command of the button that closed
// it (cmCancel for Esc). The low bits of the flags choose the title, the
// high bits the buttons; the first button is the default.

#include <cstdint>
#include <string_view>

#include "platform/tv/geometry.h"
#include "platform/tv/views_constants.h"

// Styles: the title of the box.
constexpr std::uint16_t mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002, mfConfirmation = 0x0003;
// Buttons, shown in this order.
constexpr std::uint16_t mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400, mfCancelButton = 0x0800;
constexpr std::uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr std::uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// The box is 40 by 9 cells. `text` wraps at the box's width; a carriage
// return breaks a line and character 3 centres one. `helpCtx` is the box's
// help context (help on F1 while it is up).
std::uint16_t MessageBox(std::string_view text, std::uint16_t flags, std::uint16_t helpCtx = hcNoContext);
// The same on `bounds`, in the desktop's coordinates.
std::uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, std::uint16_t flags,
                             std::uint16_t helpCtx = hcNoContext);
// The box of MessageBox when every line of `text` fits it (lines end at a
// carriage return), else one wider and taller, up to the whole desktop, so
// that a message with a list (of places, say) shows each item on its own
// line. A line wider than the whole desktop is broken (at a blank, else
// after a '/'), and the pieces of an indented line stand two columns
// deeper; the box is as tall as the pieces. Centred on the desktop: a
// grown box is a column or a row larger where that makes its margins equal.
std::uint16_t MessageBoxToFit(std::string_view text, std::uint16_t flags);
