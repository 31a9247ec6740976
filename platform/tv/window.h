// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TWindow: a framed, movable, resizable group on the desktop; TDialog: a
// gray window for controls that Esc cancels and Enter confirms.

#include <string>

#include "platform/tv/group.h"

class TFrame;
class TScrollBar;

constexpr std::uint8_t wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;
constexpr int wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2;
constexpr short wnNoNumber = 0;
// Scroll bar options of StandardScrollBar.
constexpr std::uint16_t sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002;

class TWindow : public TGroup {
 public:
  static constexpr TPoint kMinWinSize{16, 6};

  TWindow(const TRect& bounds, const std::string& title, short number);
  // Leaves the owner while still a window, so that losing the selection
  // disables the window commands.
  ~TWindow() override;

  std::uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect ZoomRect;
  // The size the window is made with, or was given since (a drag, a zoom);
  // with gfKeepInside it shows this size whenever its owner has room.
  TPoint NaturalSize;
  short Number;
  int Palette = wpBlueWindow;
  TFrame* Frame = nullptr;
  std::string Title;

  virtual void Close();
  virtual const std::string& GetTitle(int maxSize);
  // With gfKeepInside: NaturalSize, cut to the owner's size, at the place
  // nearest the present one that lies inside the owner (or centred, for
  // ofCentered); else the framework's grow modes.
  void CalcBounds(TRect& bounds, TPoint delta) override;
  void ChangeBounds(const TRect& bounds) override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  virtual TFrame* InitFrame(const TRect& bounds);
  void SetState(std::uint16_t state, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  // A scroll bar along the right (sbVertical) or bottom edge, inside the frame.
  TScrollBar* StandardScrollBar(std::uint16_t options);
  virtual void Zoom();

 protected:
  // The frame is made by the most derived constructor's choice of
  // InitFrame; TWindow's constructor calls this.
  void InsertFrame();
};

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, const std::string& title);
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  bool Valid(std::uint16_t command) override;
};
