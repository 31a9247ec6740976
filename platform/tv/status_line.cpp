// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/status_line.h"

TStatusItem* NewStatusKey(const std::string& text, std::uint16_t keyCode, std::uint16_t command, TStatusItem* next) {
  return new TStatusItem{next, text, keyCode, command};
}

TStatusDef* NewStatusDef(std::uint16_t min, std::uint16_t max, TStatusItem* items, TStatusDef* next) {
  return new TStatusDef{next, min, max, items};
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef* defs) : TView(bounds), Defs(defs) {
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  FindItems();
}

TStatusLine::~TStatusLine() {
  while (Defs) {
    TStatusDef* def = Defs;
    Defs = def->Next;
    while (def->Items) {
      TStatusItem* item = def->Items;
      def->Items = item->Next;
      delete item;
    }
    delete def;
  }
}

const TPalette* TStatusLine::GetPalette() const {
  static const TPalette palette{0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
  return &palette;
}

std::string TStatusLine::Hint(std::uint16_t) { return {}; }

void TStatusLine::FindItems() {
  TStatusDef* p = Defs;
  while (p && (HelpCtx < p->Min || HelpCtx > p->Max)) p = p->Next;
  Items = p ? p->Items : nullptr;
}

void TStatusLine::Draw() {
  std::uint16_t normal = GetColor(0x0301);
  std::uint16_t select = GetColor(0x0604);
  std::uint16_t normalDisabled = GetColor(0x0202);
  std::uint16_t selectDisabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<std::uint8_t>(normal), Size.X);
  int i = 0;
  for (TStatusItem* t = Items; t; t = t->Next) {
    if (t->Text.empty()) continue;
    int l = CStrLen(t->Text);
    if (i + l < Size.X) {
      bool enabled = CommandEnabled(t->Command);
      std::uint16_t color = enabled ? (t == selected_ ? select : normal) : (t == selected_ ? selectDisabled : normalDisabled);
      b.MoveChar(i, ' ', static_cast<std::uint8_t>(color), 1);
      b.MoveCStr(i + 1, t->Text, color);
      b.MoveChar(i + l + 1, ' ', static_cast<std::uint8_t>(color), 1);
    }
    i += l + 2;
  }
  if (i < Size.X - 2) {
    std::string hint = Hint(HelpCtx);
    if (!hint.empty()) {
      b.MoveStr(i, "\xB3 ", static_cast<std::uint8_t>(normal));
      i += 2;
      b.MoveStr(i, std::string_view(hint).substr(0, static_cast<std::size_t>(std::max(0, Size.X - i))),
                static_cast<std::uint8_t>(normal));
    }
  }
  WriteLine(0, 0, Size.X, 1, b);
}

TStatusItem* TStatusLine::ItemAt(TPoint mouse) const {
  if (mouse.Y != 0) return nullptr;
  int i = 0;
  for (TStatusItem* t = Items; t; t = t->Next) {
    if (t->Text.empty()) continue;
    int k = i + CStrLen(t->Text) + 2;
    if (mouse.X >= i && mouse.X < k) return t;
    i = k;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      TStatusItem* t = nullptr;
      do {
        TStatusItem* under = ItemAt(MakeLocal(event.Where));
        if (under != t) {
          t = under;
          selected_ = t;
          DrawView();
        }
      } while (MouseEvent(event, evMouseMove));
      selected_ = nullptr;
      if (t && CommandEnabled(t->Command)) {
        TEvent command;
        command.What = evCommand;
        command.Command = t->Command;
        PutEvent(command);
      }
      ClearEvent(event);
      DrawView();
      break;
    }
    case evKeyDown:
      for (TStatusItem* t = Items; t; t = t->Next) {
        if (event.KeyCode == t->KeyCode && CommandEnabled(t->Command)) {
          event.What = evCommand;
          event.Command = t->Command;
          event.InfoPtr = nullptr;
          return;
        }
      }
      break;
    case evBroadcast:
      if (event.Command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

void TStatusLine::Update() {
  TView* top = TopView();
  std::uint16_t h = top ? top->GetHelpCtx() : hcNoContext;
  if (HelpCtx != h) {
    HelpCtx = h;
    FindItems();
    DrawView();
  }
}
