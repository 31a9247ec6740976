// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The cells of the screen that must be painted again. Each row keeps one
// span of columns, the smallest that holds everything marked on it: a
// frame may paint a few cells more than changed, never fewer.

#include <vector>

#include "platform/tv/geometry.h"

class TDamageRegion {
 public:
  struct Span {
    int From = 0, To = 0;  // columns [From, To); empty when From >= To
  };

  // A screen of the given size with nothing marked.
  void Reset(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Marks a rectangle (in screen coordinates, cut to the screen).
  void Add(const TRect& r);
  void AddAll() { Add({0, 0, width_, height_}); }
  void Clear();

  bool Empty() const { return bounds_.Empty(); }
  // The smallest rectangle around everything marked.
  const TRect& Bounds() const { return bounds_; }
  bool Intersects(const TRect& r) const;
  bool Contains(int x, int y) const;
  // The marked columns of row y (an empty span outside the screen).
  Span Row(int y) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Span> rows_;
  TRect bounds_;
};
