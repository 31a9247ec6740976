// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The context help window: the help topic of a help context in a movable,
// resizable window with both scroll bars. Tab and Shift-Tab select the
// next or previous cross reference (round the ends), a click selects one,
// Enter or a double click follows the selected one; Esc closes. The window
// is run modally by the application, which destroys it after.

#include <cstdint>
#include <memory>

#include "course/context_help_file.h"
#include "course/topic_view.h"
#include "platform/tv/window.h"

class TContextHelpView : public TTopicView {
 public:
  using TTopicView::TTopicView;

  void HandleEvent(TEvent& event) override;
  // Scrolls just enough to bring the selected cross reference into view.
  void ScrollToSelection();

 private:
  void SelectNext(bool forwards);
  // The cross reference under a mouse press, or 0.
  int CrossRefUnder(TPoint where) const;
};

class TContextHelpWindow : public TWindow {
 public:
  static constexpr int Width = 50, Height = 18;

  // The window owns the reader from here on.
  TContextHelpWindow(std::unique_ptr<TContextHelpFile> reader, std::int16_t topic);

  // Entries 64 to 71 of the application's palette.
  const TPalette* GetPalette() const override;

  TContextHelpView* Viewer = nullptr;
};
