// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/screen_link.h"

#include <algorithm>

textscreen::Screen* TScreen::device_ = nullptr;
const TView* TScreen::root_ = nullptr;
bool TScreen::frameWanted_ = true;
bool TScreen::painting_ = false;
textscreen::VideoMode TScreen::paintedMode_ = textscreen::VideoMode::Color;
TDamageRegion TScreen::damage_;
TDamageRegion TScreen::paint_;
std::vector<const TView*> TScreen::owners_;
std::vector<const TView*> TScreen::spareOwners_;
textscreen::CellBuffer* TScreen::target_ = nullptr;
std::vector<const TView*>* TScreen::targetOwners_ = &TScreen::owners_;

void TScreen::Attach(textscreen::Screen* device) {
  device_ = device;
  owners_.clear();  // BeginPaint sizes it and marks every cell
  RequestRepaint();
}

int TScreen::Width() { return device_ ? device_->GetSize().Columns : 80; }
int TScreen::Height() { return device_ ? device_->GetSize().Rows : 25; }
textscreen::VideoMode TScreen::Mode() { return device_ ? device_->GetVideoMode() : textscreen::VideoMode::Color; }

void TScreen::Damage(const TRect& area) {
  if (area.Empty()) return;
  damage_.Add(area);
  frameWanted_ = true;
}

void TScreen::RequestRepaint() {
  damage_.AddAll();
  frameWanted_ = true;
}

void TScreen::BeginPaint() {
  const int w = Width(), h = Height();
  const auto cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  // A screen of another size or mode than the last frame's is painted whole.
  if (damage_.Width() != w || damage_.Height() != h || owners_.size() != cells || Mode() != paintedMode_) {
    damage_.Reset(w, h);
    damage_.AddAll();
    owners_.assign(cells, nullptr);
    paintedMode_ = Mode();
  }
  paint_ = damage_;
  damage_.Clear();
  frameWanted_ = false;
  painting_ = true;
  target_ = device_ ? &device_->Cells() : nullptr;
  targetOwners_ = &owners_;
  const TRect& b = paint_.Bounds();
  for (int y = b.A.Y; y < b.B.Y; ++y) {
    TDamageRegion::Span s = paint_.Row(y);
    for (int x = s.From; x < s.To; ++x) owners_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = nullptr;
  }
}

void TScreen::BeginPaintInto(textscreen::CellBuffer& cells) {
  const textscreen::Size size = cells.GetSize();
  paint_.Reset(size.Columns, size.Rows);
  paint_.AddAll();
  spareOwners_.assign(static_cast<std::size_t>(size.Columns) * static_cast<std::size_t>(size.Rows), nullptr);
  painting_ = true;
  target_ = &cells;
  targetOwners_ = &spareOwners_;
}

void TScreen::EndPaint() {
  painting_ = false;
  paint_.Clear();
  target_ = nullptr;
  targetOwners_ = &owners_;
}

void TScreen::PutRow(int x, int y, const textscreen::Cell* cells, int count, const TView* owner) {
  if (!target_ || y < 0 || y >= target_->GetSize().Rows) return;
  const int width = target_->GetSize().Columns;
  const int from = std::max(x, 0), to = std::min(x + count, width);
  if (from >= to) return;
  std::copy(cells + (from - x), cells + (to - x), target_->Row(y) + from);
  const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
  std::fill(targetOwners_->begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(from)),
            targetOwners_->begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(to)), owner);
}

void TScreen::Shade(int x, int y, std::uint8_t attr) {
  if (!target_ || !target_->Contains(x, y) || !paint_.Contains(x, y)) return;
  target_->At(x, y).Attr = attr;
  (*targetOwners_)[static_cast<std::size_t>(y) * static_cast<std::size_t>(target_->GetSize().Columns) +
                   static_cast<std::size_t>(x)] = nullptr;
}

const TView* TScreen::OwnerAt(int x, int y) {
  const textscreen::CellBuffer* cells = target_ ? target_ : (device_ ? &device_->Cells() : nullptr);
  if (!cells || !cells->Contains(x, y)) return nullptr;
  const std::size_t i =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(cells->GetSize().Columns) + static_cast<std::size_t>(x);
  return i < targetOwners_->size() ? (*targetOwners_)[i] : nullptr;
}
