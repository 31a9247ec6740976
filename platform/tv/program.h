// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TProgram and TApplication: the root group that owns the desktop, the
// menu bar and the status line, fetches every event from the screen and
// runs the main event loop.

#include <cstddef>
#include <cstdint>

#include "platform/screen/screen.h"
#include "platform/tv/desktop.h"
#include "platform/tv/group.h"

class TMenuBar;
class TStatusLine;

// Application palettes, chosen from the screen's video mode.
constexpr int apColor = 0, apBlackWhite = 1, apMonochrome = 2;

class TProgram : public TGroup {
 public:
  // The screen must outlive the program. Call InitProgram() from the most
  // derived constructor: it calls the virtual InitDeskTop, InitStatusLine
  // and InitMenuBar, which a base constructor could not.
  explicit TProgram(textscreen::Screen& screen);
  ~TProgram() override;

  void InitProgram();
  virtual void InitDeskTop();
  virtual void InitStatusLine();
  virtual void InitMenuBar();

  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  virtual void Idle();
  virtual void Run();
  virtual void OutOfMemory() {}
  // Returns `p` if it may be shown; otherwise destroys it and returns null
  // (memory is low, or the view is not Valid).
  TView* ValidView(TView* p);
  bool LowMemory() const;

  // Paints the cells that were marked since the last frame and shows
  // them, with the cursor of the focused view where that view is not
  // covered. Every cell is painted when the screen's size or mode, the
  // application palette or the shadows changed.
  void UpdateScreen();
  // Paints the whole view tree into `cells` (which the caller sizes and
  // fills) and gives the cursor that frame would show; the screen and
  // what it will paint next are left as they are. The frames UpdateScreen
  // paints cell by cell must agree with this.
  void PaintWholeInto(textscreen::CellBuffer& cells, textscreen::CursorState& cursor);
  // Called for a new screen size.
  void SetScreenSize();

  static TProgram* Application;
  static TDeskTop* DeskTop;
  static TMenuBar* MenuBar;
  static TStatusLine* StatusLine;
  static int AppPalette;

  textscreen::Screen& Screen() { return screen_; }

 private:
  void ReadInput(TEvent& event, int timeoutMs);
  // Where the cursor shows, by the owner map of the paint just made.
  textscreen::CursorState CursorToShow();

  textscreen::Screen& screen_;
  TEvent pending_;
  // What the last frame was painted with.
  int paintedPalette_ = -1;
  TPoint paintedShadowSize_;
  std::uint8_t paintedShadowAttr_ = 0;
  bool paintedMarkers_ = false;
  TCommandSet paintedCommands_;
};

class TApplication : public TProgram {
 public:
  explicit TApplication(textscreen::Screen& screen) : TProgram(screen) {}
};

// A limit on the memory the program may use, which ValidView respects:
// a view created while more than the limit is in use is refused.
class TMemoryCap {
 public:
  // Bytes in use on the heap now.
  static std::size_t InUse();
  // No limit when 0.
  static void SetLimit(std::size_t bytes) { limit_ = bytes; }
  static std::size_t Limit() { return limit_; }
  // For tests: makes the low-memory check answer yes.
  static void SimulateLowMemory(bool on) { simulateLow_ = on; }
  static bool Low();

 private:
  static std::size_t limit_;
  static bool simulateLow_;
};

// The text-screen library's speaker calls, for the program. The screen is
// brought up to date first, so that what a tone accompanies is visible.
void Sound(int hz);
void NoSound();
void Delay(int ms);
// Before the tones of an event the user should notice; see Speaker::Attention.
void Attention();
