// SPDX-License-Identifier: BSD-2-Clause
#include "app/title_screen.h"

#include "screenart/crunched_screen.h"
#include "app/title_image.h"

namespace {

void DrawTitle(textscreen::Screen& screen, TextMemory& memory) {
  const TextSegment segment = SegmentForVideoMode(static_cast<int>(screen.GetVideoMode()));
  // The text memory mirrors the display, which is not cleared first.
  memory.Load(segment, screen.Cells());
  UncrunchScreen(TitleImage, memory.Bytes(segment), kTitleImageLength);
  memory.Store(segment, screen.Cells());
  screen.SetCursor({kTitleCursor, true, false});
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
