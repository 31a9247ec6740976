// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The title screen that greets the user before the application takes the
// display: TitleImage decoded into the text memory of the display's video
// mode, shown in the top-left 80x25 cells, until a key is pressed.

#include "screenart/text_memory.h"
#include "platform/screen/screen.h"

// Just after the last word of the third line on the pictured screen.
inline constexpr textscreen::Point kTitleCursor{37, 8};

// On a display a row short of the picture (80x24) its top row, which is
// blank, is left out and the rest moves up a row, so that the notice of
// rights on its bottom row stays in sight; on 25 rows and more, none.
constexpr int TitleRowsLeftOut(int displayRows) { return displayRows < TextMemory::kRows ? 1 : 0; }

// Shows the title and waits (blocking) for one key of any kind, which it
// takes from the input and returns, so that it never reaches the
// application. Mouse input does not end the wait; a resize draws the title
// again. Cells below row 25 and right of column 80 keep what they had.
// On fewer rows the picture moves up by TitleRowsLeftOut, and so does the
// cursor.
textscreen::KeyStroke ShowTitleScreen(textscreen::Screen& screen);
// The same through a given text memory, which keeps the decoded picture.
textscreen::KeyStroke ShowTitleScreen(textscreen::Screen& screen, TextMemory& memory);
