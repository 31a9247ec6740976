// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/button.h"

#include <cctype>

#include "platform/screen/key_codes.h"
#include "platform/tv/group.h"

namespace {

// Shadow pieces: the top cell of the right edge, the rest of it, the bottom row.
constexpr char kShadowTop = '\xDC', kShadowSide = '\xDB', kShadowBottom = '\xDF';
// Monochrome focus markers around the title: selected, default, normal.
constexpr char kMarkers[] = {'\xAF', '\xAE', '\x1A', '\x1B', ' ', ' '};

}  // namespace

TButton::TButton(const TRect& bounds, const std::string& title, std::uint16_t command, std::uint8_t flags)
    : TView(bounds), Title(title), Command(command), Flags(flags), AmDefault((flags & bfDefault) != 0) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(command)) State |= sfDisabled;
}

const TPalette* TButton::GetPalette() const {
  // Normal, default, selected and disabled text; the three shortcut
  // colours; the shadow.
  static const TPalette palette{10, 11, 12, 13, 14, 14, 14, 15};
  return &palette;
}

char TButton::HotKey() const {
  auto at = Title.find('~');
  if (at == std::string::npos || at + 1 >= Title.size()) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(Title[at + 1])));
}

void TButton::Draw() {
  std::uint16_t face;
  if (State & sfDisabled) {
    face = GetColor(0x0404);
  } else if ((State & sfActive) && (State & sfSelected)) {
    face = GetColor(0x0703);
  } else if ((State & sfActive) && AmDefault) {
    face = GetColor(0x0602);
  } else {
    face = GetColor(0x0501);
  }
  auto shadow = static_cast<std::uint8_t>(GetColor(8));
  int s = Size.X - 1;           // the shadow column
  int titleRow = Size.Y / 2 - 1;
  // Pressed, the face moves one cell right and down onto its shadow.
  int faceStart = down_ ? 2 : 1;
  char bottom = (down_ || ShowMarkers) ? ' ' : kShadowBottom;

  TDrawBuffer b;
  for (int y = 0; y < Size.Y - 1; ++y) {
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(face), Size.X);
    b.PutAttribute(0, shadow);
    if (down_) {
      b.PutAttribute(1, shadow);
    } else {
      b.PutAttribute(s, shadow);
      if (!ShowMarkers) b.PutChar(s, y == 0 ? kShadowTop : kShadowSide);
    }
    if (y == titleRow && !Title.empty()) {
      int room = s - CStrLen(Title) - 1;
      int indent = (Flags & bfLeftJust) ? 1 : std::max(1, room / 2);
      b.MoveCStr(faceStart + indent, Title, face);
      if (ShowMarkers && !down_) {
        int marker = (State & sfSelected) ? 0 : AmDefault ? 2 : 4;
        b.PutChar(0, kMarkers[marker]);
        b.PutChar(s, kMarkers[marker + 1]);
      }
    }
    if (ShowMarkers && !down_) {
      b.PutChar(1, '[');
      b.PutChar(s - 1, ']');
    }
    WriteLine(0, y, Size.X, 1, b);
  }
  b.MoveChar(0, ' ', shadow, 2);
  b.MoveChar(2, bottom, shadow, s - 1);
  WriteLine(0, Size.Y - 1, Size.X, 1, b);
}

void TButton::TrackMouse(TEvent& event) {
  // Over the face or its right shadow; not the left margin or the bottom row.
  TRect hit = GetExtent();
  ++hit.A.X;
  --hit.B.Y;
  do {
    bool over = hit.Contains(MakeLocal(event.Where));
    if (over != down_) {
      down_ = over;
      DrawView();
    }
  } while (MouseEvent(event, evMouseMove));
  if (down_) {
    down_ = false;
    DrawView();
    Press();
  }
}

void TButton::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown) {
    TRect face = GetExtent();
    ++face.A.X;
    --face.B.X;
    --face.B.Y;
    if (!face.Contains(MakeLocal(event.Where))) ClearEvent(event);
  }
  if (Flags & bfGrabFocus) TView::HandleEvent(event);

  switch (event.What) {
    case evMouseDown:
      if (!(State & sfDisabled)) TrackMouse(event);
      ClearEvent(event);
      break;
    case evKeyDown: {
      char c = HotKey();
      auto alt = c ? textscreen::AltKeyForChar(c) : std::nullopt;
      bool altKey = alt && event.KeyCode == alt->Code;
      bool letter = c != 0 && Owner && Owner->CurrentPhase == Phase::PostProcess &&
                    std::toupper(static_cast<unsigned char>(event.CharCode())) == static_cast<unsigned char>(c);
      bool space = (State & sfFocused) && event.CharCode() == ' ';
      if (altKey || letter || space) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.Command) {
        case cmDefault:
          if (AmDefault && !(State & sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if (Flags & bfDefault) {
            AmDefault = event.Command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged:
          SetState(sfDisabled, !CommandEnabled(Command));
          DrawView();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void TButton::SetState(std::uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if (state & (sfSelected | sfActive)) {
    if (!enable) {
      State &= static_cast<std::uint16_t>(~sfFocused);
      MakeDefault(false);
    }
    DrawView();
  }
  if (state & sfFocused) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
  if (Flags & bfDefault) return;
  if (AmDefault == enable) return;
  Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  AmDefault = enable;
  DrawView();
}

void TButton::Press() {
  if (Flags & bfBroadcast) {
    Message(Owner, evBroadcast, Command, this);
  } else {
    TEvent e;
    e.What = evCommand;
    e.Command = Command;
    e.InfoPtr = this;
    PutEvent(e);
  }
}
