// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The data of menus: items (with their command, hot key and help context),
// separator lines and submenus, built with NewItem, NewLine, NewSubMenu and
// NewMenu. A menu view owns the tree it is given.

#include <cstdint>
#include <string>

struct TMenu;

struct TMenuItem {
  TMenuItem* Next = nullptr;
  std::string Name;    // "~C~alculator"; empty for a separator line
  std::uint16_t Command = 0;
  bool Disabled = false;
  std::uint16_t KeyCode = 0;  // hot key, kbNoKey for none
  std::uint16_t HelpCtx = 0;
  std::string Param;   // key text shown at the right, "F2"
  TMenu* SubMenu = nullptr;

  bool IsLine() const { return Name.empty(); }
};

struct TMenu {
  TMenuItem* Items = nullptr;
  TMenuItem* Default = nullptr;
};

TMenuItem* NewItem(const std::string& name, const std::string& param, std::uint16_t keyCode, std::uint16_t command,
                   std::uint16_t helpCtx, TMenuItem* next);
TMenuItem* NewLine(TMenuItem* next);
TMenuItem* NewSubMenu(const std::string& name, std::uint16_t helpCtx, TMenu* subMenu, TMenuItem* next);
TMenu* NewMenu(TMenuItem* items);
// Frees a menu and everything under it.
void DisposeMenu(TMenu* menu);
