// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Points and rectangles in cell coordinates. A rectangle's B corner is
// exclusive: (0,0)-(80,25) is the whole 80 by 25 screen.

#include <algorithm>

struct TPoint {
  int X = 0;
  int Y = 0;

  friend bool operator==(const TPoint&, const TPoint&) = default;
  TPoint operator+(const TPoint& o) const { return {X + o.X, Y + o.Y}; }
  TPoint operator-(const TPoint& o) const { return {X - o.X, Y - o.Y}; }
};

struct TRect {
  TPoint A;
  TPoint B;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
  TRect(TPoint a, TPoint b) : A(a), B(b) {}

  friend bool operator==(const TRect&, const TRect&) = default;

  void Move(int dx, int dy) {
    A.X += dx; A.Y += dy; B.X += dx; B.Y += dy;
  }
  void Grow(int dx, int dy) {
    A.X -= dx; A.Y -= dy; B.X += dx; B.Y += dy;
  }
  // Keeps only what both rectangles cover.
  void Intersect(const TRect& r) {
    A.X = std::max(A.X, r.A.X); A.Y = std::max(A.Y, r.A.Y);
    B.X = std::min(B.X, r.B.X); B.Y = std::min(B.Y, r.B.Y);
  }
  // Grows to cover both rectangles.
  void Union(const TRect& r) {
    A.X = std::min(A.X, r.A.X); A.Y = std::min(A.Y, r.A.Y);
    B.X = std::max(B.X, r.B.X); B.Y = std::max(B.Y, r.B.Y);
  }
  bool Contains(const TPoint& p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }
  bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }
};
