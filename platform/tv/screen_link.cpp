// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/screen_link.h"

textscreen::Screen* TScreen::device_ = nullptr;
bool TScreen::repaintRequested_ = true;
bool TScreen::painting_ = false;
std::vector<const TView*> TScreen::owners_;

void TScreen::Attach(textscreen::Screen* device) {
  device_ = device;
  repaintRequested_ = true;
}

int TScreen::Width() { return device_ ? device_->GetSize().Columns : 80; }
int TScreen::Height() { return device_ ? device_->GetSize().Rows : 25; }
textscreen::VideoMode TScreen::Mode() { return device_ ? device_->GetVideoMode() : textscreen::VideoMode::Color; }

void TScreen::BeginPaint() {
  painting_ = true;
  repaintRequested_ = false;
  owners_.assign(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()), nullptr);
}

void TScreen::EndPaint() { painting_ = false; }

void TScreen::Put(int x, int y, textscreen::Cell cell, const TView* owner) {
  if (!device_ || !device_->Cells().Contains(x, y)) return;
  device_->Cells().At(x, y) = cell;
  owners_[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)] = owner;
}

void TScreen::Shade(int x, int y, std::uint8_t attr) {
  if (!device_ || !device_->Cells().Contains(x, y)) return;
  device_->Cells().At(x, y).Attr = attr;
  owners_[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)] = nullptr;
}

const TView* TScreen::OwnerAt(int x, int y) {
  if (!device_ || !device_->Cells().Contains(x, y) || owners_.empty()) return nullptr;
  return owners_[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)];
}
