// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/menu_view.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "platform/tv/group.h"

namespace {

// The letter of an Alt+letter key, from its scan code; 0 for any other key.
char AltLetter(std::uint16_t keyCode) {
  if (keyCode & 0xFF) return 0;
  struct Row {
    std::uint8_t firstScan;
    std::string_view letters;
  };
  // The letter keys' scan codes run along the keyboard's three rows.
  static constexpr Row kRows[] = {{0x10, "QWERTYUIOP"}, {0x1E, "ASDFGHJKL"}, {0x2C, "ZXCVBNM"}};
  int scan = keyCode >> 8;
  for (const Row& row : kRows) {
    int i = scan - row.firstScan;
    if (i >= 0 && i < static_cast<int>(row.letters.size())) return row.letters[static_cast<std::size_t>(i)];
  }
  return 0;
}

char HighlightedLetter(const std::string& name) {
  std::size_t tilde = name.find('~');
  return tilde + 1 < name.size() ? name[tilde + 1] : 0;
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool Enabled(const TMenuItem* item) {
  return item->SubMenu ? !item->Disabled : TView::CommandEnabled(item->Command);
}

std::vector<TMenuItem*> Choices(const TMenu* menu) {
  std::vector<TMenuItem*> items;
  if (menu)
    for (TMenuItem* p = menu->Items; p; p = p->Next)
      if (!p->IsLine()) items.push_back(p);
  return items;
}

TMenuItem* FindHotKey(TMenu* menu, std::uint16_t keyCode) {
  if (!menu || keyCode == kbNoKey) return nullptr;
  for (TMenuItem* p = menu->Items; p; p = p->Next) {
    if (p->SubMenu) {
      if (TMenuItem* found = FindHotKey(p->SubMenu, keyCode)) return found;
    } else if (!p->IsLine() && p->KeyCode == keyCode && Enabled(p)) {
      return p;
    }
  }
  return nullptr;
}

}  // namespace

void UpdateMenu(TMenu* menu) {
  if (!menu) return;
  for (TMenuItem* p = menu->Items; p; p = p->Next) {
    if (p->SubMenu)
      UpdateMenu(p->SubMenu);
    else if (!p->IsLine())
      p->Disabled = !TView::CommandEnabled(p->Command);
  }
}

// The loop of an open menu. `root` is the view it runs on (the bar, or a
// box run by itself); the boxes open below it form a chain through
// subMenuView_. Every event comes through GetEvent, so the application's
// own GetEvent (context help, for one) sees them too.
class MenuSession {
 public:
  explicit MenuSession(TMenuView& root) : root_(root) {}

  std::uint16_t Run() {
    if (!root_.Current) root_.Current = root_.FirstChoice();
    root_.DrawView();
    while (!done_) {
      TEvent event;
      root_.GetEvent(event);
      if (event.What == evKeyDown)
        HandleKey(event);
      else if (event.What & evMouse)
        HandleMouse(event);
      else if (event.What == evCommand)
        HandleCommand(event);
    }
    root_.CloseSubMenu();
    root_.DrawView();
    if (repost_.What != evNothing) root_.PutEvent(repost_);
    return result_;
  }

 private:
  TMenuView* Innermost() {
    TMenuView* v = &root_;
    while (v->subMenuView_) v = v->subMenuView_;
    return v;
  }

  // The open view under the mouse, the innermost (frontmost) first.
  TMenuView* ViewAt(TPoint where) {
    std::vector<TMenuView*> chain;
    for (TMenuView* v = &root_; v; v = v->subMenuView_) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      if ((*it)->MouseInView(where)) return *it;
    return nullptr;
  }

  // `v` or the nearest of its parents in this session that lies across.
  TMenuView* NearestBar(TMenuView* v) {
    for (TMenuView* p = v; p; p = (p == &root_) ? nullptr : p->ParentMenu)
      if (p->Horizontal()) return p;
    return nullptr;
  }

  static TMenuItem* Step(TMenuView* v, int direction) {
    std::vector<TMenuItem*> items = Choices(v->Menu);
    if (items.empty()) return nullptr;
    auto n = static_cast<int>(items.size());
    int i = 0;
    while (i < n && items[static_cast<std::size_t>(i)] != v->Current) ++i;
    if (i == n) return items.front();
    return items[static_cast<std::size_t>((i + direction + n) % n)];
  }

  static TMenuItem* End(TMenuView* v, bool last) {
    std::vector<TMenuItem*> items = Choices(v->Menu);
    if (items.empty()) return nullptr;
    return last ? items.back() : items.front();
  }

  // Moving the highlight closes the boxes open from the old item.
  static void Highlight(TMenuView* v, TMenuItem* item) {
    if (!item || item == v->Current) return;
    v->CloseSubMenu();
    v->Current = item;
    v->DrawView();
  }

  // A disabled item is never chosen; a submenu opens instead of ending.
  void Choose(TMenuView* v, TMenuItem* item) {
    if (!item || item != v->Current || !Enabled(item)) return;
    if (item->SubMenu) {
      v->OpenSubMenu();
      return;
    }
    for (TMenuView* p = &root_; p; p = p->subMenuView_) p->Menu->Default = p->Current;
    result_ = item->Command;
    done_ = true;
  }

  void Close() {
    result_ = 0;
    done_ = true;
  }

  void HandleKey(const TEvent& event) {
    TMenuView* v = Innermost();
    bool across = v->Horizontal();
    switch (event.KeyCode) {
      case kbUp:
      case kbDown:
        if (across) {
          if (event.KeyCode == kbDown) v->OpenSubMenu();
        } else {
          Highlight(v, Step(v, event.KeyCode == kbDown ? 1 : -1));
        }
        return;
      case kbLeft:
      case kbRight: {
        int direction = event.KeyCode == kbRight ? 1 : -1;
        if (across) {
          Highlight(v, Step(v, direction));
          return;
        }
        if (direction > 0 && v->Current && v->Current->SubMenu) {
          v->OpenSubMenu();
          return;
        }
        if (direction < 0 && v != &root_ && !v->ParentMenu->Horizontal()) {
          v->ParentMenu->CloseSubMenu();
          return;
        }
        // Across the bar, opening the neighbour's box.
        if (TMenuView* bar = NearestBar(v)) {
          Highlight(bar, Step(bar, direction));
          bar->OpenSubMenu();
        }
        return;
      }
      case kbHome:
      case kbEnd:
        Highlight(v, End(v, event.KeyCode == kbEnd));
        return;
      case kbEnter:
        Choose(v, v->Current);
        return;
      case kbEsc:
        if (v == &root_)
          Close();
        else
          v->ParentMenu->CloseSubMenu();
        return;
      default:
        break;
    }
    char letter = AltLetter(event.KeyCode);
    if (letter) {
      if (TMenuView* bar = NearestBar(v)) v = bar;
    } else if (static_cast<unsigned char>(event.CharCode()) > ' ') {
      letter = event.CharCode();
    }
    if (TMenuItem* item = v->FindItem(letter)) {
      Highlight(v, item);
      Choose(v, item);
      return;
    }
    if (TMenuItem* item = root_.HotKey(event.KeyCode)) {
      result_ = item->Command;
      done_ = true;
    }
  }

  void HandleMouse(const TEvent& event) {
    if (event.What == evMouseDown)
      buttonDown_ = true;
    else if (!buttonDown_)
      return;  // the mouse moves with no button held
    bool released = event.What == evMouseUp;
    if (released) buttonDown_ = false;
    TMenuView* v = ViewAt(event.Where);
    if (!v) {
      if (event.What == evMouseDown || released) Close();
      return;
    }
    TMenuItem* item = v->ItemAt(v->MakeLocal(event.Where));
    if (!item) return;
    Highlight(v, item);
    if (v->Horizontal() && item->SubMenu)
      v->OpenSubMenu();
    else if (released)
      Choose(v, item);
  }

  // A command that reaches the open menu (a status line key, say) closes
  // it and is handled after it; cmMenu (F10) only closes it.
  void HandleCommand(const TEvent& event) {
    if (event.Command != cmMenu) repost_ = event;
    Close();
  }

  TMenuView& root_;
  bool done_ = false;
  bool buttonDown_ = false;
  std::uint16_t result_ = 0;
  TEvent repost_;
};

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), ParentMenu(parentMenu), Menu(menu) {
  EventMask |= evBroadcast;
}

const TPalette* TMenuView::GetPalette() const {
  // Normal, disabled, shortcut; the same three selected.
  static const TPalette palette{0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
  return &palette;
}

std::uint16_t TMenuView::ItemColor(const TMenuItem* item) const {
  bool selected = item == Current;
  if (item->Disabled) return GetColor(selected ? 0x0505 : 0x0202);
  return GetColor(selected ? 0x0604 : 0x0301);
}

TMenuItem* TMenuView::FirstChoice() const {
  if (!Menu) return nullptr;
  if (Menu->Default && !Menu->Default->IsLine()) return Menu->Default;
  std::vector<TMenuItem*> items = Choices(Menu);
  return items.empty() ? nullptr : items.front();
}

TMenuItem* TMenuView::FindItem(char ch) {
  if (ch == 0) return nullptr;
  for (TMenuItem* p : Choices(Menu))
    if (Upper(HighlightedLetter(p->Name)) == Upper(ch)) return p;
  return nullptr;
}

TRect TMenuView::GetItemRect(TMenuItem*) { return {}; }

TMenuItem* TMenuView::HotKey(std::uint16_t keyCode) { return FindHotKey(Menu, keyCode); }

TMenuView* TMenuView::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) {
  return new TMenuBox(bounds, menu, parentMenu);
}

TMenuItem* TMenuView::ItemAt(TPoint local) {
  for (TMenuItem* p : Choices(Menu))
    if (GetItemRect(p).Contains(local)) return p;
  return nullptr;
}

void TMenuView::OpenSubMenu() {
  if (subMenuView_ || !Current || !Current->SubMenu || !Enabled(Current) || !Owner) return;
  // Below an item of the bar, beside an item of a box.
  TRect r = GetItemRect(Current);
  TPoint corner = Origin + (Horizontal() ? TPoint{r.A.X, r.B.Y} : TPoint{r.B.X, r.A.Y});
  TMenuView* box = NewSubView(TRect(corner, Owner->Size), Current->SubMenu, this);
  if (!box) return;
  box->Current = box->FirstChoice();
  Owner->Insert(box);
  subMenuView_ = box;
  DrawView();
}

void TMenuView::CloseSubMenu() {
  if (!subMenuView_) return;
  subMenuView_->CloseSubMenu();
  // Hidden first: the owner picks a new current view when a visible one
  // leaves it, which would take the focus from the open menu.
  subMenuView_->Hide();
  Destroy(subMenuView_);
  subMenuView_ = nullptr;
  DrawView();
}

std::uint16_t TMenuView::Execute() {
  UpdateMenu(Menu);
  MenuSession session(*this);
  return session.Run();
}

std::uint16_t TMenuView::GetHelpCtx() {
  std::uint16_t h = TView::GetHelpCtx();
  for (TMenuView* v = this; v; v = v->subMenuView_)
    if (v->Current && v->Current->HelpCtx != hcNoContext) h = v->Current->HelpCtx;
  return h;
}

void TMenuView::ExecuteAndPost(TMenuItem* item, const TEvent* mouseDown) {
  UpdateMenu(Menu);
  Current = item;
  // The press comes back through GetEvent, so the loop tracks it.
  if (mouseDown)
    PutEvent(*mouseDown);
  else
    OpenSubMenu();
  std::uint16_t command = Owner ? Owner->ExecView(this) : Execute();
  Current = nullptr;
  DrawView();
  if (command != 0) {
    TEvent event;
    event.What = evCommand;
    event.Command = command;
    PutEvent(event);
  }
}

void TMenuView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      TEvent press = event;
      ClearEvent(event);
      if (TMenuItem* item = ItemAt(MakeLocal(press.Where))) ExecuteAndPost(item, &press);
      break;
    }
    case evKeyDown: {
      // Alt+letter opens a submenu of the bar (or issues a command item of
      // it); the hot keys issue their items' commands.
      TMenuItem* item = FindItem(AltLetter(event.KeyCode));
      if (item && item->SubMenu) {
        ClearEvent(event);
        ExecuteAndPost(item, nullptr);
        break;
      }
      if (!item || !Enabled(item)) item = HotKey(event.KeyCode);
      if (item) {
        event.What = evCommand;
        event.Command = item->Command;
        event.InfoPtr = nullptr;
      }
      break;
    }
    case evCommand:
      if (event.Command == cmMenu) {
        ClearEvent(event);
        ExecuteAndPost(FirstChoice(), nullptr);
      }
      break;
    case evBroadcast:
      if (event.Command == cmCommandSetChanged) {
        UpdateMenu(Menu);
        DrawView();
      }
      break;
    default:
      break;
  }
}
