// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/damage_region.h"

void TDamageRegion::Reset(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  rows_.assign(static_cast<std::size_t>(height_), Span{});
  bounds_ = {};
}

void TDamageRegion::Add(const TRect& r) {
  TRect cut = r;
  cut.Intersect({0, 0, width_, height_});
  if (cut.Empty()) return;
  for (int y = cut.A.Y; y < cut.B.Y; ++y) {
    Span& s = rows_[static_cast<std::size_t>(y)];
    if (s.From >= s.To) {
      s = {cut.A.X, cut.B.X};
    } else {
      s.From = std::min(s.From, cut.A.X);
      s.To = std::max(s.To, cut.B.X);
    }
  }
  if (bounds_.Empty())
    bounds_ = cut;
  else
    bounds_.Union(cut);
}

void TDamageRegion::Clear() {
  if (bounds_.Empty()) return;
  for (int y = bounds_.A.Y; y < bounds_.B.Y; ++y) rows_[static_cast<std::size_t>(y)] = {};
  bounds_ = {};
}

bool TDamageRegion::Intersects(const TRect& r) const {
  TRect cut = r;
  cut.Intersect(bounds_);
  if (cut.Empty()) return false;
  for (int y = cut.A.Y; y < cut.B.Y; ++y) {
    const Span& s = rows_[static_cast<std::size_t>(y)];
    if (s.From < cut.B.X && cut.A.X < s.To) return true;
  }
  return false;
}

bool TDamageRegion::Contains(int x, int y) const {
  if (y < 0 || y >= height_) return false;
  const Span& s = rows_[static_cast<std::size_t>(y)];
  return x >= s.From && x < s.To;
}

TDamageRegion::Span TDamageRegion::Row(int y) const {
  if (y < 0 || y >= height_) return {};
  return rows_[static_cast<std::size_t>(y)];
}
