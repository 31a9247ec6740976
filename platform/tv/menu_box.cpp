// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/menu_view.h"

#include <algorithm>

namespace {

// The key text at the right of an item; an arrow marks a submenu.
std::string ParamText(const TMenuItem* item) {
  return (item->SubMenu && item->Param.empty()) ? std::string("\x10") : item->Param;
}

// Name and key text, at least two blanks apart.
int TextWidth(const TMenuItem* item) {
  std::string param = ParamText(item);
  return CStrLen(item->Name) + (param.empty() ? 0 : 2 + CStrLen(param));
}

TRect FitBox(const TRect& bounds, const TMenu* menu) {
  int w = 0, h = 0;
  for (const TMenuItem* p = menu ? menu->Items : nullptr; p; p = p->Next) {
    if (!p->IsLine()) w = std::max(w, TextWidth(p));
    ++h;
  }
  TPoint size{w + 4, h + 2};  // the frame and a blank either side of the text
  TPoint a = bounds.A;
  if (a.X + size.X > bounds.B.X) a.X = std::max(0, bounds.B.X - size.X);
  if (a.Y + size.Y > bounds.B.Y) a.Y = std::max(0, bounds.B.Y - size.Y);
  return {a, a + size};
}

}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(FitBox(bounds, menu), menu, parentMenu) {
  State |= sfShadow;
}

TRect TMenuBox::GetItemRect(TMenuItem* item) {
  int y = 1;
  for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next, ++y)
    if (p == item) return TRect(1, y, Size.X - 1, y + 1);
  return {};
}

void TMenuBox::Draw() {
  auto frame = static_cast<std::uint8_t>(GetColor(1));
  int w = Size.X;
  TDrawBuffer b;
  auto edge = [&](char left, char fill, char right) {
    b.MoveChar(0, fill, frame, w);
    b.PutChar(0, left);
    b.PutChar(w - 1, right);
  };
  edge('\xDA', '\xC4', '\xBF');
  WriteLine(0, 0, w, 1, b);
  int y = 1;
  for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next, ++y) {
    if (p->IsLine()) {
      edge('\xC3', '\xC4', '\xB4');
    } else {
      std::uint16_t color = ItemColor(p);
      edge('\xB3', ' ', '\xB3');
      b.MoveChar(1, ' ', static_cast<std::uint8_t>(color), w - 2);
      b.MoveCStr(2, p->Name, color);
      std::string param = ParamText(p);
      b.MoveStr(w - 2 - CStrLen(param), param, static_cast<std::uint8_t>(color));
    }
    WriteLine(0, y, w, 1, b);
  }
  edge('\xC0', '\xC4', '\xD9');
  WriteLine(0, y, w, 1, b);
}
