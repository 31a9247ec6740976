// SPDX-License-Identifier: BSD-2-Clause
#include "app/title_screen.h"

#include "screenart/crunched_screen.h"
#include "app/title_image.h"

namespace {

void DrawTitle(textscreen::Screen& screen, TextMemory& memory) {
  const TextSegment segment = SegmentForVideoMode(static_cast<int>(screen.GetVideoMode()));
  const int hidden = TitleRowsLeftOut(screen.GetSize().Rows);
  // The text memory mirrors the display, which is not cleared first.
  memory.Load(segment, screen.Cells(), hidden);
  UncrunchScreen(TitleImage, memory.Bytes(segment), kTitleImageLength);
  memory.Store(segment, screen.Cells(), hidden);
  screen.SetCursor({{kTitleCursor.X, kTitleCursor.Y - hidden}, true, false});
  screen.Flush();
}

}  // namespace

textscreen::KeyStroke ShowTitleScreen(textscreen::Screen& screen, TextMemory& memory) {
  DrawTitle(screen, memory);
  for (;;) {
    const textscreen::InputEvent event = screen.WaitForInput(-1);
    if (event.Type == textscreen::InputType::KeyDown) return event.Key;
    if (event.Type == textscreen::InputType::Resize) DrawTitle(screen, memory);
  }
}

textscreen::KeyStroke ShowTitleScreen(textscreen::Screen& screen) {
  TextMemory memory;
  return ShowTitleScreen(screen, memory);
}
