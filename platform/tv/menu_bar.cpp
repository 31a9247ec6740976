// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/menu_view.h"

TMenuBar::TMenuBar(const TRect& bounds, TMenu* menu) : TMenuView(bounds, menu) {
  GrowMode = gfGrowHiX;
  Options |= ofPreProcess;
}

TMenuBar::~TMenuBar() { DisposeMenu(Menu); }

// From column 1, each item takes its text and a blank either side.
TRect TMenuBar::GetItemRect(TMenuItem* item) {
  int x = 1;
  for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next) {
    int w = CStrLen(p->Name) + 2;
    if (p == item) return TRect(x, 0, x + w, 1);
    x += w;
  }
  return {};
}

void TMenuBar::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<std::uint8_t>(GetColor(1)), Size.X);
  for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next) {
    if (p->IsLine()) continue;
    TRect r = GetItemRect(p);
    if (r.B.X > Size.X) break;  // what does not fit is left out
    std::uint16_t color = ItemColor(p);
    b.MoveChar(r.A.X, ' ', static_cast<std::uint8_t>(color), r.B.X - r.A.X);
    b.MoveCStr(r.A.X + 1, p->Name, color);
  }
  WriteLine(0, 0, Size.X, 1, b);
}
