// SPDX-License-Identifier: BSD-2-Clause
#include "exam/review_window.h"

#include <algorithm>

#include "common/commands.h"
#include "exam/exam_limits.h"
#include "exam/explanation_reader.h"
#include "exam/review_page.h"
#include "platform/screen/keys.h"
#include "platform/tv/scroll_bar.h"

namespace {

// The text stands where the exam windows' question panes stand.
const TRect kTextArea(3, 1, 78, 22);

}  // namespace

TReviewWindow::TReviewWindow(ExamReview review, std::string helpFile)
    : TWindow(TRect(0, 0, Width, Height), "Review", wnNoNumber),
      review_(std::move(review)),
      helpFile_(std::move(helpFile)) {
  Flags = wfMove | wfClose;
  GrowMode = gfKeepInside;
  TScrollBar* bar = StandardScrollBar(sbVertical);
  Viewer = new TTopicView(kTextArea, nullptr, bar, PageText(0));
  Insert(Viewer);
}

const TPalette* TReviewWindow::GetPalette() const {
  static const TPalette palette{72, 73, 74, 75, 76, 77, 78, 79};
  return &palette;
}

int TReviewWindow::PageCount() const { return std::max<int>(1, static_cast<int>(review_.Missed.size())); }

std::unique_ptr<TTopicText> TReviewWindow::PageText(int page) const {
  if (review_.Missed.empty()) return NothingMissedPage();
  const MissedQuestion& m = review_.Missed[static_cast<std::size_t>(page)];
  const std::string& bank = m.Bank.empty() ? review_.BaseName : m.Bank;
  std::unique_ptr<TTopicText> explanation = ReadExplanation(bank, m.Position);
  if (!explanation && bank == "math")
    explanation = ReadTopicIfPresent(helpFile_, MathSolutionContext(m.Position));
  return ReviewPage(review_, page, explanation.get(), kTextArea.B.X - kTextArea.A.X);
}

void TReviewWindow::ShowPage(int page) {
  page = std::clamp(page, 0, PageCount() - 1);
  if (page == page_) return;
  page_ = page;
  Viewer->ShowText(PageText(page_));
}

void TReviewWindow::Scroll(int lines) {
  const int bottom = std::max(0, Viewer->Topic->LineCount() - Viewer->Size.Y);
  const int y = std::clamp(Viewer->Delta.Y + lines, 0, bottom);
  if (y != Viewer->Delta.Y) Viewer->ScrollTo(Viewer->Delta.X, y);
}

bool TReviewWindow::CanScroll(int direction) const {
  const int bottom = std::max(0, Viewer->Topic->LineCount() - Viewer->Size.Y);
  return direction > 0 ? Viewer->Delta.Y < bottom : Viewer->Delta.Y > 0;
}

void TReviewWindow::HandleEvent(TEvent& event) {
  // The wheel scrolls the page as the framework's scrollers do; past either
  // end of the page it turns it.
  if (event.What == evMouseWheel && event.WheelDelta != 0 && !CanScroll(event.WheelDelta)) {
    ShowPage(page_ + (event.WheelDelta > 0 ? 1 : -1));
    ClearEvent(event);
    return;
  }
  TWindow::HandleEvent(event);
  if (event.What == evKeyDown) {
    switch (event.KeyCode) {
      case kbPgDn: ShowPage(page_ + 1); break;
      case kbPgUp: ShowPage(page_ - 1); break;
      case kbDown: Scroll(1); break;
      case kbUp: Scroll(-1); break;
      default: return;
    }
    ClearEvent(event);
  } else if (event.What == evCommand) {
    switch (event.Command) {
      case cmNextItem: ShowPage(page_ + 1); break;
      case cmPrevItem: ShowPage(page_ - 1); break;
      default: return;
    }
    ClearEvent(event);
  }
}
