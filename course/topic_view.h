// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TTopicView: shows one topic of a topic file, wrapped at the view's width,
// with its cross references in their own colour and the selected one in a
// third. The course pages and the help window are both made of it.

#include <cstdint>
#include <memory>
#include <vector>

#include "course/topic_file.h"
#include "course/topic_text.h"
#include "platform/tv/scroller.h"

// Where every cross reference of one topic lands at one wrap width, worked
// out in one pass over the text, so that drawing, selecting and the mouse
// cost the same however many references the topic holds. Each place is the
// one TTopicText::CrossRefAt gives.
class TCrossRefIndex {
 public:
  // Indexes `topic` at its wrap width, unless that is what is indexed
  // already.
  void Update(const TTopicText& topic);
  // Forgets the topic: the next Update indexes again.
  void Clear();

  int Count() const { return static_cast<int>(places_.size()); }
  // Reference i, counted from 1; all zeros outside 1..Count.
  TCrossRefPlace At(int i) const;
  // The first reference, in file order, whose line is below `line`; the
  // last one when none is (0 when there are none).
  int FirstBelow(int line) const;
  // The first reference, in file order, that covers `column` (0-based) of
  // `line` (1-based), or 0.
  int Under(int column, int line) const;

 private:
  const TTopicText* topic_ = nullptr;
  std::int16_t width_ = 0;
  std::vector<TCrossRefPlace> places_;  // in file order
  std::vector<int> byLine_;             // indexes into places_, by line, file order within a line
  bool inLineOrder_ = true;             // places_ by line already, as a compiled file has them
};

class TTopicView : public TScroller {
 public:
  // The view owns the reader, and with it the file, from here on.
  TTopicView(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, std::unique_ptr<TTopicFile> reader,
             std::int16_t topic);
  // A view of a topic made in memory, without a file: ShowTopic does
  // nothing on it, ShowText replaces the text.
  TTopicView(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, std::unique_ptr<TTopicText> text);
  // Leaves the owner first, then closes the file and drops the topic.
  ~TTopicView() override;

  // The width the text can be scrolled across, whatever the view's width.
  static constexpr int HorizontalLimit = 78;

  std::unique_ptr<TTopicFile> File;  // null for a view of a topic made in memory
  std::unique_ptr<TTopicText> Topic;
  std::int16_t Selected = 1;  // 1-based number of the cross reference drawn as selected

  void Draw() override;
  void ChangeBounds(const TRect& bounds) override;
  // Normal text, cross reference, selected cross reference.
  const TPalette* GetPalette() const override;
  // Esc closes the window (through a queued cmClose); cmClose ends the
  // owner's run when it runs modally.
  void HandleEvent(TEvent& event) override;
  // Replaces the topic on show with topic n, from its first line.
  void ShowTopic(std::int16_t n);
  // Replaces the topic on show with one made in memory, from its first line.
  void ShowText(std::unique_ptr<TTopicText> text);

  // The topic's cross references at its present wrap width.
  const TCrossRefIndex& CrossRefs() const;

 private:
  mutable TCrossRefIndex crossRefs_;
};
