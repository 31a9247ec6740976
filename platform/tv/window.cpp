// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/window.h"

#include <algorithm>

#include "platform/tv/frame.h"

TWindow::TWindow(const TRect& bounds, const std::string& title, short number)
    : TGroup(bounds), Number(number), Title(title) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  ZoomRect = GetBounds();
  NaturalSize = Size;
  InsertFrame();
}

TWindow::~TWindow() {
  if (Owner) Owner->Delete(this);
}

void TWindow::InsertFrame() {
  Frame = InitFrame(GetExtent());
  if (Frame) Insert(Frame);
}

TFrame* TWindow::InitFrame(const TRect& bounds) { return new TFrame(bounds); }

const std::string& TWindow::GetTitle(int) { return Title; }

namespace {

// As much of the window's natural size as the owner's area holds.
TPoint SizeWithin(TPoint natural, TPoint area) { return {std::min(natural.X, area.X), std::min(natural.Y, area.Y)}; }

}  // namespace

void TWindow::CalcBounds(TRect& bounds, TPoint delta) {
  if (!(GrowMode & gfKeepInside) || !Owner) {
    TGroup::CalcBounds(bounds, delta);
    return;
  }
  const TPoint area = Owner->Size;
  const TPoint size = SizeWithin(NaturalSize, area);
  TPoint at = Origin;
  if (Options & ofCenterX) at.X = (area.X - size.X) / 2;
  if (Options & ofCenterY) at.Y = (area.Y - size.Y) / 2;
  at.X = std::clamp(at.X, 0, area.X - size.X);
  at.Y = std::clamp(at.Y, 0, area.Y - size.Y);
  bounds = TRect(at, at + size);
}

void TWindow::ChangeBounds(const TRect& bounds) {
  TGroup::ChangeBounds(bounds);
  // A size that the owner's room does not explain is the window's own new one.
  if (!Owner || Size != SizeWithin(NaturalSize, Owner->Size)) NaturalSize = Size;
}

const TPalette* TWindow::GetPalette() const {
  static const TPalette blue{0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
  static const TPalette cyan{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
  static const TPalette gray{0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F};
  switch (Palette) {
    case wpCyanWindow: return &cyan;
    case wpGrayWindow: return &gray;
    default: return &blue;
  }
}

void TWindow::Close() {
  if (Valid(cmClose)) Destroy(this);
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
    switch (event.Command) {
      case cmResize:
        if (Flags & (wfMove | wfGrow)) {
          TRect limits = Owner ? Owner->GetExtent() : GetBounds();
          TPoint min, max;
          SizeLimits(min, max);
          DragView(event, DragMode | (Flags & (wfMove | wfGrow)), limits, min, max);
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((Flags & wfClose) && (event.InfoPtr == nullptr || event.InfoPtr == this)) {
          ClearEvent(event);
          if (!(State & sfModal)) {
            Close();  // may destroy this window: nothing after it
            return;
          }
          TEvent cancel;
          cancel.What = evCommand;
          cancel.Command = cmCancel;
          PutEvent(cancel);
        }
        break;
      case cmZoom:
        if ((Flags & wfZoom) && (event.InfoPtr == nullptr || event.InfoPtr == this)) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.What == evKeyDown) {
    if (event.KeyCode == kbTab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.KeyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast && event.Command == cmSelectWindowNum &&
             reinterpret_cast<std::intptr_t>(event.InfoPtr) == Number && (Options & ofSelectable)) {
    Select();
    ClearEvent(event);
  }
}

void TWindow::SetState(std::uint16_t state, bool enable) {
  TGroup::SetState(state, enable);
  if (state & sfSelected) {
    SetState(sfActive, enable);
    TCommandSet windowCommands;
    windowCommands += cmNext;
    windowCommands += cmPrev;
    if (Flags & (wfGrow | wfMove)) windowCommands += cmResize;
    if (Flags & wfClose) windowCommands += cmClose;
    if (Flags & wfZoom) windowCommands += cmZoom;
    if (enable)
      EnableCommands(windowCommands);
    else
      DisableCommands(windowCommands);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = kMinWinSize;
}

void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  if (Size != max) {
    ZoomRect = GetBounds();
    Locate(TRect(0, 0, max.X, max.Y));
  } else {
    Locate(ZoomRect);
  }
}

TDialog::TDialog(const TRect& bounds, const std::string& title) : TWindow(bounds, title, wnNoNumber) {
  GrowMode = gfKeepInside;
  Flags = wfMove | wfClose;
  Palette = wpGrayWindow;
}

const TPalette* TDialog::GetPalette() const {
  static const TPalette palette = [] {
    std::string entries;
    for (int i = 0x20; i <= 0x3F; ++i) entries.push_back(static_cast<char>(i));
    return TPalette(entries);
  }();
  return &palette;
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.What == evKeyDown && (event.KeyCode == kbEsc || event.KeyCode == kbEnter)) {
    TEvent e;
    if (event.KeyCode == kbEsc) {
      e.What = evCommand;
      e.Command = cmCancel;
    } else {
      e.What = evBroadcast;
      e.Command = cmDefault;
    }
    PutEvent(e);
    ClearEvent(event);
  } else if (event.What == evCommand) {
    switch (event.Command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        if (State & sfModal) {
          EndModal(event.Command);
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  }
}

bool TDialog::Valid(std::uint16_t command) { return command == cmCancel || TGroup::Valid(command); }
