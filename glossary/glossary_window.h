// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TGlossaryWindow: the glossary, 80 by 20 at the desktop's top-left. On the
// left the list of terms with its scroll bar; on the right the focused term
// (2 lines) and below it its definition (15 lines). Whatever moves the
// focus in the list changes the two panes. The list is the only selectable
// view. It runs modally (the application's OpenGlossary) and keeps no state
// of its own: a new window starts at the first term.
//
//   list (1,1)-(48,19)   scroll bar (48,1)-(49,19)
//   term pane (50,1)-(78,3)   definition pane (50,4)-(78,19)
// Columns 49 and 78 and row 3 of the right side show the background.

#include "platform/tv/window.h"

class TGlossaryCollection;

class TGlossaryWindow : public TDialog {
 public:
  // Shows `glossary`, borrowed: it must outlive the window. An empty or
  // null glossary gives an empty list and empty panes.
  explicit TGlossaryWindow(TGlossaryCollection* glossary);
};
