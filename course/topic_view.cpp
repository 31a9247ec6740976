// SPDX-License-Identifier: BSD-2-Clause
#include "course/topic_view.h"

#include <string>

#include "platform/tv/group.h"

TTopicView::TTopicView(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                       std::unique_ptr<TTopicFile> reader, std::int16_t topic)
    : TScroller(bounds, hScrollBar, vScrollBar), File(std::move(reader)) {
  Options |= ofSelectable;
  GrowMode = gfGrowHiX | gfGrowHiY;
  Topic = File->TopicAt(topic);
  Topic->SetWrapWidth(static_cast<std::int16_t>(Size.X));
  SetLimit(HorizontalLimit, Topic->LineCount());
  Selected = 1;
}

TTopicView::TTopicView(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                       std::unique_ptr<TTopicText> text)
    : TScroller(bounds, hScrollBar, vScrollBar), Topic(text ? std::move(text) : std::make_unique<TTopicText>()) {
  Options |= ofSelectable;
  GrowMode = gfGrowHiX | gfGrowHiY;
  Topic->SetWrapWidth(static_cast<std::int16_t>(Size.X));
  SetLimit(HorizontalLimit, Topic->LineCount());
  Selected = 1;
}

TTopicView::~TTopicView() {
  if (Owner) Owner->Delete(this);
  File.reset();
  Topic.reset();
}

const TPalette* TTopicView::GetPalette() const {
  static const TPalette palette{6, 7, 8};
  return &palette;
}

void TTopicView::Draw() {
  const auto normal = static_cast<std::uint8_t>(GetColor(1));
  const auto reference = static_cast<std::uint8_t>(GetColor(2));
  const auto selected = static_cast<std::uint8_t>(GetColor(3));
  Topic->SetWrapWidth(static_cast<std::int16_t>(Size.X));

  // The first cross reference below the top of the view; the rest follow in
  // file order, which is the order of their lines.
  const int count = Topic->CrossRefCount();
  int k = 0;
  TCrossRefPlace ref;
  if (count > 0) {
    do {
      ++k;
      ref = Topic->CrossRefAt(static_cast<std::int16_t>(k));
    } while (k < count && ref.Line <= Delta.Y);
  }

  TDrawBuffer b;
  for (int r = 1; r <= Size.Y; ++r) {
    const int lineNumber = Delta.Y + r;
    b.MoveChar(0, ' ', normal, Size.X);
    const std::string line = Topic->LineAt(static_cast<std::int16_t>(lineNumber));
    if (static_cast<int>(line.size()) > Delta.X)
      b.MoveStr(0, std::string_view(line).substr(static_cast<std::size_t>(Delta.X), static_cast<std::size_t>(Size.X)),
                normal);
    while (ref.Line == lineNumber) {
      int length = ref.Length;
      int column = ref.Column;
      if (column < Delta.X) {
        length -= Delta.X - column;
        column = Delta.X;
      }
      const std::uint8_t color = k == Selected ? selected : reference;
      for (int x = column - Delta.X; x < column - Delta.X + length; ++x)
        if (x >= 0 && x < Size.X) b.PutAttribute(x, color);
      ++k;
      if (k <= count)
        ref = Topic->CrossRefAt(static_cast<std::int16_t>(k));
      else
        ref.Line = 0;
    }
    WriteLine(0, r - 1, Size.X, 1, b);
  }
}

void TTopicView::ChangeBounds(const TRect& bounds) {
  TScroller::ChangeBounds(bounds);
  Topic->SetWrapWidth(static_cast<std::int16_t>(Size.X));
  SetLimit(Limit.X, Topic->LineCount());
}

void TTopicView::ShowTopic(std::int16_t n) {
  // The new page is read before the old one goes: a page that beeps as it
  // is built has the old one on screen meanwhile, never an empty view.
  if (!File) return;
  ShowText(File->TopicAt(n));
}

void TTopicView::ShowText(std::unique_ptr<TTopicText> text) {
  if (!text) return;
  Topic = std::move(text);
  Topic->SetWrapWidth(static_cast<std::int16_t>(Size.X));
  ScrollTo(0, 0);
  SetLimit(Limit.X, Topic->LineCount());
  Selected = 1;
  DrawView();
}

void TTopicView::HandleEvent(TEvent& event) {
  TScroller::HandleEvent(event);
  if (event.What == evKeyDown && event.KeyCode == kbEsc) {
    TEvent close;
    close.What = evCommand;
    close.Command = cmClose;
    PutEvent(close);
    DrawView();
    ClearEvent(event);
  } else if (event.What == evCommand && event.Command == cmClose && Owner && (Owner->State & sfModal)) {
    EndModal(cmClose);
    ClearEvent(event);
  }
}
