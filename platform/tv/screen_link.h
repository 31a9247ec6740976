// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The framework's link to the text screen: which device it draws on, and
// which of its cells must be painted again. Views never draw straight to
// the device: DrawView marks the view's cells as damaged, and before the
// program waits for input or plays a tone the application paints the
// damaged cells into the cell buffer, walking the view tree back to front
// as a whole repaint would but leaving out the views that lie wholly
// outside the damage. The device then sends only the cells that changed.

#include <cstdint>
#include <vector>

#include "platform/screen/screen.h"
#include "platform/tv/damage_region.h"
#include "platform/tv/geometry.h"

class TView;

class TScreen {
 public:
  // A new device: everything is painted anew.
  static void Attach(textscreen::Screen* device);
  static textscreen::Screen* Device() { return device_; }

  static int Width();
  static int Height();
  static textscreen::VideoMode Mode();

  // The tree that is painted (the application). Views outside it, in a
  // group not yet inserted or one already taken out, mark nothing.
  static void SetRoot(const TView* root) { root_ = root; }
  static const TView* Root() { return root_; }

  // These cells (screen coordinates) are painted again in the next frame.
  static void Damage(const TRect& area);
  // Every cell is painted again.
  static void RequestRepaint();
  // A frame without new cells: the cursor may have moved.
  static void RequestFrame() { frameWanted_ = true; }
  static bool FrameWanted() { return frameWanted_; }
  // What the next frame paints.
  static const TDamageRegion& Damaged() { return damage_; }

  // While the tree is being painted, views' writes land in the buffer, but
  // only in the cells of the region being painted (TView keeps its writes
  // to PaintedColumns; Shade checks for itself); the view that wrote each
  // cell last is remembered, so that the cursor is shown only where its
  // view is not covered. What is marked while painting waits for the next
  // frame.
  static void BeginPaint();
  // Paints every cell into `cells` instead, with an owner map of its own,
  // leaving the device, its owner map and the damage alone: the whole
  // repaint that an incremental frame must agree with.
  static void BeginPaintInto(textscreen::CellBuffer& cells);
  static void EndPaint();
  static bool Painting() { return painting_; }
  // The columns of screen row y that this paint writes.
  static TDamageRegion::Span PaintedColumns(int y) { return paint_.Row(y); }
  static bool PaintsAny(const TRect& area) { return paint_.Intersects(area); }
  // `count` cells from (x, y) rightwards, written by `owner`; what lies
  // off the screen is left out.
  static void PutRow(int x, int y, const textscreen::Cell* cells, int count, const TView* owner);
  static void Shade(int x, int y, std::uint8_t attr);
  static const TView* OwnerAt(int x, int y);

 private:
  static textscreen::Screen* device_;
  static const TView* root_;
  static bool frameWanted_;
  static bool painting_;
  static textscreen::VideoMode paintedMode_;
  static TDamageRegion damage_;  // marked since the last frame
  static TDamageRegion paint_;   // what the frame being painted writes
  static std::vector<const TView*> owners_;  // the device's cells
  static std::vector<const TView*> spareOwners_;  // a repaint into other cells
  static textscreen::CellBuffer* target_;
  static std::vector<const TView*>* targetOwners_;
};
