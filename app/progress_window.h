// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TProgressWindow: what the study record shows of the weeks so far
// (record/progress_report.h), in a window of the exam windows' size whose
// page scrolls: for each practice bank the exams taken, the last and the
// best score, the answers given (in exams not finished too) and a bar of
// each recent score against the 70% pass line;
// the questions due for review and the exams of them; each final exam
// with its four section scores; how far each course section has been
// read. It runs modally; Esc closes it.

#include <string>
#include <vector>

#include "course/topic_view.h"
#include "platform/tv/window.h"
#include "record/progress_report.h"

class TProgressWindow : public TWindow {
 public:
  static constexpr int Width = 80, Height = 23;
  // The columns of the page: every line of ProgressLines fits them.
  static constexpr int PageColumns = 77;

  explicit TProgressWindow(const record::ProgressReport& report);
  // The course windows' colours, entries 72 to 79 of the application's.
  const TPalette* GetPalette() const override;

  TTopicView* Viewer = nullptr;
};

// The page's lines, in code page 437 (the bars in its block characters).
std::vector<std::string> ProgressLines(const record::ProgressReport& report);
