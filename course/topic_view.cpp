// SPDX-License-Identifier: BSD-2-Clause
#include "course/topic_view.h"

#include <algorithm>
#include <string>

#include "platform/tv/group.h"

// ---- The cross references' places

void TCrossRefIndex::Clear() {
  topic_ = nullptr;
  places_.clear();
  byLine_.clear();
}

void TCrossRefIndex::Update(const TTopicText& topic) {
  if (topic_ == &topic && width_ == topic.WrapWidth() && Count() == topic.CrossRefCount()) return;
  topic_ = &topic;
  width_ = topic.WrapWidth();

  // Where each line starts, counted in bytes of the whole text, and the
  // text's length: the line of a position is the last line that starts
  // before it, as CrossRefAt finds it by wrapping up to it.
  std::vector<int> lineStarts;
  int total = 0;
  for (const TParagraphRec* p = topic.FirstParagraph(); p != nullptr; p = p->Next) {
    for (int offset = 0; offset < p->TextLength;) {
      lineStarts.push_back(total + offset);
      topic.BreakLine(*p, offset);
    }
    total += p->TextLength;
  }

  places_.clear();
  places_.reserve(topic.CrossRefs().size());
  for (const TCrossRefRec& ref : topic.CrossRefs()) {
    TCrossRefPlace place;
    place.Target = ref.Target;
    if (total > 0) {
      const auto [pos, length] = ClipCrossRef(ref, total);
      const auto line = std::lower_bound(lineStarts.begin(), lineStarts.end(), pos) - lineStarts.begin();
      const int lineStart = line > 0 ? lineStarts[static_cast<std::size_t>(line - 1)] : 0;
      place.Column = static_cast<std::int16_t>(pos - lineStart - 1);
      place.Line = static_cast<std::int16_t>(std::min<std::ptrdiff_t>(line, 32767));
      place.Length = static_cast<std::uint8_t>(length);
    }
    places_.push_back(place);
  }

  byLine_.resize(places_.size());
  for (std::size_t i = 0; i < byLine_.size(); ++i) byLine_[i] = static_cast<int>(i);
  const auto lineLess = [this](int a, int b) {
    return places_[static_cast<std::size_t>(a)].Line < places_[static_cast<std::size_t>(b)].Line;
  };
  inLineOrder_ = std::is_sorted(byLine_.begin(), byLine_.end(), lineLess);
  if (!inLineOrder_) std::stable_sort(byLine_.begin(), byLine_.end(), lineLess);
}

TCrossRefPlace TCrossRefIndex::At(int i) const {
  if (i < 1 || i > Count()) return {};
  return places_[static_cast<std::size_t>(i - 1)];
}

int TCrossRefIndex::FirstBelow(int line) const {
  const int count = Count();
  if (count == 0) return 0;
  if (inLineOrder_) {
    const auto below = std::partition_point(places_.begin(), places_.end(),
                                            [line](const TCrossRefPlace& p) { return p.Line <= line; });
    return std::min(static_cast<int>(below - places_.begin()) + 1, count);
  }
  // Out of line order (a file made by hand): the first in file order, as a
  // scan from the first reference finds it.
  int k = 1;
  while (k < count && places_[static_cast<std::size_t>(k - 1)].Line <= line) ++k;
  return k;
}

int TCrossRefIndex::Under(int column, int line) const {
  const auto lineOf = [this](int i) { return static_cast<int>(places_[static_cast<std::size_t>(i)].Line); };
  auto it = std::lower_bound(byLine_.begin(), byLine_.end(), line, [&](int i, int l) { return lineOf(i) < l; });
  for (; it != byLine_.end() && lineOf(*it) == line; ++it) {
    const TCrossRefPlace& ref = places_[static_cast<std::size_t>(*it)];
    if (ref.Column <= column && column < ref.Column + ref.Length) return *it + 1;
  }
  return 0;
}

// ---- The view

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
  const TCrossRefIndex& refs = CrossRefs();
  const int count = refs.Count();
  int k = refs.FirstBelow(Delta.Y);
  TCrossRefPlace ref = refs.At(k);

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
        ref = refs.At(k);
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
  crossRefs_.Clear();
  Topic->SetWrapWidth(static_cast<std::int16_t>(Size.X));
  ScrollTo(0, 0);
  SetLimit(Limit.X, Topic->LineCount());
  Selected = 1;
  DrawView();
}

const TCrossRefIndex& TTopicView::CrossRefs() const {
  crossRefs_.Update(*Topic);
  return crossRefs_;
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
