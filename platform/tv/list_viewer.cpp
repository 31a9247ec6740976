// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/list_viewer.h"

#include "platform/tv/group.h"
#include "platform/tv/scroll_bar.h"

namespace {

constexpr char kDivider = '\xB3';
// Monochrome markers around an item: focused, selected, normal.
constexpr char kMarkers[] = {'\x1A', '\x1B', '\x10', '\x11', ' ', ' '};
constexpr const char* kEmptyText = "<empty>";
// Items per step of the mouse wheel in a one-column list.
constexpr int kWheelItems = 3;

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(1, numCols)) {
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
  SetScrollSteps();
}

void TListViewer::SetScrollSteps() {
  // A page keeps one item of the last one in view in a single column.
  if (VScrollBar) {
    if (NumCols == 1)
      VScrollBar->SetStep(Size.Y - 1, 1);
    else
      VScrollBar->SetStep(Size.Y * NumCols, Size.Y);
  }
  if (HScrollBar) HScrollBar->SetStep(Size.X / NumCols, 1);
}

const TPalette* TListViewer::GetPalette() const {
  // Active, inactive, focused, selected, divider.
  static const TPalette palette{26, 26, 27, 28, 29};
  return &palette;
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  SetScrollSteps();
}

std::string TListViewer::GetText(int, int) { return {}; }

bool TListViewer::IsSelected(int item) { return item == Focused; }

void TListViewer::SelectItem(int) { Message(Owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::Draw() {
  bool active = (State & (sfSelected | sfActive)) == (sfSelected | sfActive);
  auto normal = static_cast<std::uint8_t>(GetColor(active ? 1 : 2));
  auto focused = static_cast<std::uint8_t>(GetColor(3));
  auto selected = static_cast<std::uint8_t>(GetColor(4));
  auto divider = static_cast<std::uint8_t>(GetColor(5));
  int indent = HScrollBar ? HScrollBar->Value : 0;
  int colWidth = ColumnWidth();
  int textWidth = std::max(0, colWidth - 2);

  TDrawBuffer b;
  for (int row = 0; row < Size.Y; ++row) {
    for (int col = 0; col < NumCols; ++col) {
      int item = col * Size.Y + row + TopItem;
      int x = col * colWidth;
      std::uint8_t color;
      int marker;
      if (active && item == Focused && Range > 0) {
        color = focused;
        marker = 0;
        // Set while painting; PlaceCursor shows it right after.
        Cursor = {x + 1 + CursorIndent(), row};
      } else if (item < Range && IsSelected(item)) {
        color = selected;
        marker = 2;
      } else {
        color = normal;
        marker = 4;
      }
      b.MoveChar(x, ' ', color, colWidth);
      if (item < Range) {
        std::string text = GetText(item, 255);
        std::string_view shown(text);
        shown = shown.substr(std::min(shown.size(), static_cast<std::size_t>(std::max(0, indent))));
        b.MoveStr(x + 1, shown.substr(0, static_cast<std::size_t>(textWidth)), color);
        if (ShowMarkers) {
          b.PutChar(x, kMarkers[marker]);
          b.PutChar(x + colWidth - 2, kMarkers[marker + 1]);
        }
      } else if (row == 0 && col == 0) {
        b.MoveStr(x + 1, kEmptyText, normal);
      }
      b.MoveChar(x + colWidth - 1, kDivider, divider, 1);
    }
    WriteLine(0, row, Size.X, 1, b);
  }
}

void TListViewer::FocusItem(int item) {
  Focused = item;
  int perPage = Size.Y * NumCols;
  if (item < TopItem) {
    TopItem = NumCols == 1 ? item : item - item % Size.Y;
  } else if (item >= TopItem + perPage) {
    TopItem = NumCols == 1 ? item - Size.Y + 1 : item - item % Size.Y - Size.Y * (NumCols - 1);
  }
  if (VScrollBar) VScrollBar->SetValue(item);
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  if (Range == 0) return;
  FocusItem(std::clamp(item, 0, Range - 1));
}

void TListViewer::SetRange(int range) {
  Range = std::max(0, range);
  if (Focused >= Range) Focused = std::max(0, Range - 1);
  if (TopItem > Focused) TopItem = Focused;
  if (VScrollBar) VScrollBar->SetParams(Focused, 0, Range - 1, VScrollBar->PgStep, VScrollBar->ArStep);
  DrawView();
}

int TListViewer::ItemAt(TPoint local) const { return local.Y + Size.Y * (local.X / ColumnWidth()) + TopItem; }

void TListViewer::TrackMouse(TEvent& event) {
  bool doubleClick = event.Double;
  int pressed = MouseInView(event.Where) ? ItemAt(MakeLocal(event.Where)) : Focused;
  int oldItem = Focused;
  int newItem = pressed;
  do {
    if (newItem != oldItem) FocusItemNum(newItem);
    oldItem = newItem;
    TPoint mouse = MakeLocal(event.Where);
    if (MouseInView(event.Where)) {
      newItem = ItemAt(mouse);
    } else if (event.What == evMouseAuto) {
      // Held beyond an edge: keep moving that way.
      if (NumCols == 1) {
        if (mouse.Y < 0) newItem = Focused - 1;
        else if (mouse.Y >= Size.Y) newItem = Focused + 1;
      } else {
        if (mouse.X < 0) newItem = Focused - Size.Y;
        else if (mouse.X >= Size.X) newItem = Focused + Size.Y;
        else if (mouse.Y < 0) newItem = Focused - Focused % Size.Y;
        else if (mouse.Y >= Size.Y) newItem = Focused - Focused % Size.Y + Size.Y - 1;
      }
    }
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
  if (newItem != oldItem) FocusItemNum(newItem);
  if (doubleClick && pressed < Range) SelectItem(Focused);
  ClearEvent(event);
}

bool TListViewer::HandleKey(const TEvent& event) {
  int newItem;
  // Space selects; Enter is left to the owner (a dialog's default button).
  if (event.CharCode() == ' ' && Focused < Range) {
    SelectItem(Focused);
    return true;
  }
  switch (event.KeyCode) {
    case kbUp: newItem = Focused - 1; break;
    case kbDown: newItem = Focused + 1; break;
    case kbRight:
      if (NumCols == 1) return false;
      newItem = Focused + Size.Y;
      break;
    case kbLeft:
      if (NumCols == 1) return false;
      newItem = Focused - Size.Y;
      break;
    case kbPgDn: newItem = Focused + Size.Y * NumCols; break;
    case kbPgUp: newItem = Focused - Size.Y * NumCols; break;
    case kbHome: newItem = TopItem; break;
    case kbEnd: newItem = TopItem + Size.Y * NumCols - 1; break;
    case kbCtrlPgDn: newItem = Range - 1; break;
    case kbCtrlPgUp: newItem = 0; break;
    default: return false;
  }
  if (newItem != Focused) FocusItemNum(newItem);
  return true;
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown:
      TrackMouse(event);
      break;
    case evMouseWheel:
      FocusItemNum(Focused + event.WheelDelta * (NumCols == 1 ? kWheelItems : Size.Y));
      ClearEvent(event);
      break;
    case evKeyDown:
      if (HandleKey(event)) {
        DrawView();
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      if (!(Options & ofSelectable) || event.InfoPtr == nullptr) break;
      if (event.Command == cmScrollBarClicked && (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar)) {
        Select();
      } else if (event.Command == cmScrollBarChanged) {
        if (event.InfoPtr == VScrollBar) {
          if (VScrollBar->Value != Focused) FocusItemNum(VScrollBar->Value);
          DrawView();
        } else if (event.InfoPtr == HScrollBar) {
          DrawView();
        }
      }
      break;
    default:
      break;
  }
}

void TListViewer::ShowScrollBar(TScrollBar* bar) {
  if (!bar) return;
  if (GetState(sfActive) && GetState(sfVisible))
    bar->Show();
  else
    bar->Hide();
}

void TListViewer::SetState(std::uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if (state & (sfSelected | sfActive | sfVisible)) {
    ShowScrollBar(HScrollBar);
    ShowScrollBar(VScrollBar);
    DrawView();
  }
}
