// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The framework's link to the text screen: which device it draws on, and
// whether a repaint is wanted. Views never draw straight to the device:
// DrawView asks for a repaint, and the application repaints the whole view
// tree back to front into the cell buffer before it waits for input or
// plays a tone. The device then sends only the cells that changed.

#include <cstdint>
#include <vector>

#include "platform/screen/screen.h"
#include "platform/tv/geometry.h"

class TView;

class TScreen {
 public:
  static void Attach(textscreen::Screen* device);
  static textscreen::Screen* Device() { return device_; }

  static int Width();
  static int Height();
  static textscreen::VideoMode Mode();

  static void RequestRepaint() { repaintRequested_ = true; }
  static bool RepaintRequested() { return repaintRequested_; }

  // While the tree is being painted, views' writes land in the buffer;
  // the view that wrote each cell last is remembered, so that the cursor is
  // shown only where its view is not covered.
  static void BeginPaint();
  static void EndPaint();
  static bool Painting() { return painting_; }
  static void Put(int x, int y, textscreen::Cell cell, const TView* owner);
  static void Shade(int x, int y, std::uint8_t attr);
  static const TView* OwnerAt(int x, int y);

 private:
  static textscreen::Screen* device_;
  static bool repaintRequested_;
  static bool painting_;
  static std::vector<const TView*> owners_;
};
