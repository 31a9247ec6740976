// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/menu.h"

#include "platform/tv/view.h"

TMenuItem* NewItem(const std::string& name, const std::string& param, std::uint16_t keyCode, std::uint16_t command,
                   std::uint16_t helpCtx, TMenuItem* next) {
  auto* item = new TMenuItem;
  item->Next = next;
  item->Name = name;
  item->Command = command;
  item->Disabled = !TView::CommandEnabled(command);
  item->KeyCode = keyCode;
  item->HelpCtx = helpCtx;
  item->Param = param;
  return item;
}

TMenuItem* NewLine(TMenuItem* next) {
  auto* item = new TMenuItem;
  item->Next = next;
  return item;
}

TMenuItem* NewSubMenu(const std::string& name, std::uint16_t helpCtx, TMenu* subMenu, TMenuItem* next) {
  auto* item = new TMenuItem;
  item->Next = next;
  item->Name = name;
  item->HelpCtx = helpCtx;
  item->SubMenu = subMenu;
  return item;
}

TMenu* NewMenu(TMenuItem* items) {
  auto* menu = new TMenu;
  menu->Items = items;
  menu->Default = items;
  return menu;
}

void DisposeMenu(TMenu* menu) {
  if (!menu) return;
  while (menu->Items) {
    TMenuItem* item = menu->Items;
    menu->Items = item->Next;
    DisposeMenu(item->SubMenu);
    delete item;
  }
  delete menu;
}
