// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/frame.h"

#include "platform/tv/window.h"

namespace {

struct FrameChars {
  char TopLeft, Horizontal, TopRight, Vertical, BottomLeft, BottomRight;
};
constexpr FrameChars kSingle{'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'};
constexpr FrameChars kDouble{'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'};

TWindow* WindowOf(const TView* frame) { return dynamic_cast<TWindow*>(frame->Owner); }

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast | evMouseUp;
}

const TPalette* TFrame::GetPalette() const {
  static const TPalette palette{0x01, 0x01, 0x02, 0x02, 0x03};
  return &palette;
}

void TFrame::Draw() {
  std::uint16_t cFrame, cTitle;
  const FrameChars* chars = &kSingle;
  if (State & sfDragging) {
    cFrame = 0x0505;
    cTitle = 0x0005;
  } else if (!(State & sfActive)) {
    cFrame = 0x0101;
    cTitle = 0x0002;
  } else {
    cFrame = 0x0503;
    cTitle = 0x0004;
    chars = &kDouble;
  }
  cFrame = GetColor(cFrame);
  cTitle = GetColor(cTitle);
  auto frameAttr = static_cast<std::uint8_t>(cFrame);
  TWindow* window = WindowOf(this);
  std::uint8_t flags = window ? window->Flags : 0;
  int width = Size.X;

  TDrawBuffer b;
  b.MoveChar(0, chars->Horizontal, frameAttr, width);
  b.PutChar(0, chars->TopLeft);
  b.PutChar(width - 1, chars->TopRight);

  int room = width - 10;
  if (flags & (wfClose | wfZoom)) room -= 6;
  if (window && window->Number != wnNoNumber && window->Number < 10) {
    room -= 4;
    int i = (flags & wfZoom) ? 7 : 3;
    b.PutChar(width - i, static_cast<char>('0' + window->Number));
  }
  if (window) {
    const std::string& title = window->GetTitle(room);
    if (!title.empty()) {
      int l = std::max(0, std::min(static_cast<int>(title.size()), width - 10));
      int i = (width - l) / 2;
      b.MoveChar(i - 1, ' ', static_cast<std::uint8_t>(cTitle), 1);
      b.MoveBuf(i, title.data(), static_cast<std::uint8_t>(cTitle), l);
      b.MoveChar(i + l, ' ', static_cast<std::uint8_t>(cTitle), 1);
    }
  }
  if (State & sfActive) {
    if (flags & wfClose) b.MoveCStr(2, "[~\xFE~]", cFrame);
    if (flags & wfZoom) {
      TPoint min, max;
      window->SizeLimits(min, max);
      b.MoveCStr(width - 5, window->Size == max ? "[~\x12~]" : "[~\x18~]", cFrame);
    }
  }
  WriteLine(0, 0, width, 1, b);

  b.MoveChar(0, ' ', frameAttr, width);
  b.PutChar(0, chars->Vertical);
  b.PutChar(width - 1, chars->Vertical);
  if (Size.Y > 2) WriteLine(0, 1, width, Size.Y - 2, b);

  b.MoveChar(0, chars->Horizontal, frameAttr, width);
  b.PutChar(0, chars->BottomLeft);
  b.PutChar(width - 1, chars->BottomRight);
  if ((State & sfActive) && (flags & wfGrow)) b.MoveCStr(width - 2, "~\xC4\xD9~", cFrame);
  WriteLine(0, Size.Y - 1, width, 1, b);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  TWindow* window = WindowOf(this);
  if (event.What != evMouseDown || !window) return;
  TPoint mouse = MakeLocal(event.Where);
  auto drag = [&](std::uint8_t mode) {
    TRect limits = window->Owner ? window->Owner->GetExtent() : TRect(0, 0, 0, 0);
    TPoint min, max;
    window->SizeLimits(min, max);
    window->DragView(event, window->DragMode | mode, limits, min, max);
    ClearEvent(event);
  };
  auto command = [&](std::uint16_t cmd) {
    TEvent e;
    e.What = evCommand;
    e.Command = cmd;
    e.InfoPtr = window;
    PutEvent(e);
    ClearEvent(event);
  };
  if (mouse.Y == 0) {
    if ((window->Flags & wfClose) && (State & sfActive) && mouse.X >= 2 && mouse.X <= 4) {
      // The close icon acts when the button is released over it.
      while (MouseEvent(event, evMouseMove)) {
      }
      mouse = MakeLocal(event.Where);
      if (mouse.Y == 0 && mouse.X >= 2 && mouse.X <= 4) command(cmClose);
      ClearEvent(event);
    } else if ((window->Flags & wfZoom) && (State & sfActive) &&
               (event.Double || (mouse.X >= Size.X - 5 && mouse.X <= Size.X - 3))) {
      command(cmZoom);
    } else if (window->Flags & wfMove) {
      drag(dmDragMove);
    }
  } else if ((State & sfActive) && mouse.X >= Size.X - 2 && mouse.Y >= Size.Y - 1) {
    if (window->Flags & wfGrow) drag(dmDragGrow);
  }
}

void TFrame::SetState(std::uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if (state & (sfActive | sfDragging)) DrawView();
}
