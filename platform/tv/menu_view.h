// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Menu views: the bar across the top (TMenuBar) and the boxes that drop
// from it (TMenuBox). A menu runs as a small modal loop while open
// (Execute) and returns the command of the chosen item, 0 if none; the bar
// starts that loop itself on a click, F10 (cmMenu) or Alt+letter and posts
// the chosen command as an event.

#include "platform/tv/menu.h"
#include "platform/tv/view.h"

class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu = nullptr);

  TMenuView* ParentMenu = nullptr;
  TMenu* Menu = nullptr;
  TMenuItem* Current = nullptr;  // the highlighted item

  // Runs the open menu until an item is chosen or the menu is closed; the
  // boxes it opens meanwhile are inserted beside this view in its owner.
  std::uint16_t Execute() override;
  // While a menu is open, the help context of the innermost highlighted
  // item that has one; otherwise the view's own.
  std::uint16_t GetHelpCtx() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The item whose highlighted letter is `ch` (either case), if any.
  TMenuItem* FindItem(char ch);
  virtual TRect GetItemRect(TMenuItem* item);
  // The enabled item anywhere in the tree whose hot key is `keyCode`.
  TMenuItem* HotKey(std::uint16_t keyCode);
  virtual TMenuView* NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

 protected:
  // Items side by side (the bar) rather than one above the other.
  virtual bool Horizontal() const { return false; }
  // The item to highlight when the menu opens: its default, or the first
  // that is not a separator.
  TMenuItem* FirstChoice() const;
  // The colours of an item: normal in the low byte, the highlighted letter
  // in the high byte.
  std::uint16_t ItemColor(const TMenuItem* item) const;

 private:
  friend class MenuSession;

  // The item (not a separator) at a point in this view's coordinates.
  TMenuItem* ItemAt(TPoint local);
  // Opens the box of the highlighted item if it has a submenu.
  void OpenSubMenu();
  // Closes the box open from this view, and any below it.
  void CloseSubMenu();
  // Opens the menu on `item` (tracking `mouseDown`, if given, else with
  // its box open), runs it modally and posts the chosen command.
  void ExecuteAndPost(TMenuItem* item, const TEvent* mouseDown);

  TMenuView* subMenuView_ = nullptr;  // the box open from Current, if any
};

class TMenuBar : public TMenuView {
 public:
  // Takes ownership of the menu tree.
  TMenuBar(const TRect& bounds, TMenu* menu);
  ~TMenuBar() override;
  void Draw() override;
  TRect GetItemRect(TMenuItem* item) override;

 protected:
  bool Horizontal() const override { return true; }
};

class TMenuBox : public TMenuView {
 public:
  // Sized to fit its items with its top left corner at bounds.A, moved
  // left or up where it would pass bounds.B (the owner's extent).
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
  void Draw() override;
  TRect GetItemRect(TMenuItem* item) override;
};

// Sets each command item's Disabled from the current command set.
void UpdateMenu(TMenu* menu);
