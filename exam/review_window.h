// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TReviewWindow: the review of an exam, run modally on the desktop. One
// page per missed question (review_page.h), paged with PgDn and PgUp (or
// cmNextItem and cmPrevItem from the status line); Up, Down, the wheel and
// the scroll bar scroll a page longer than the window, and the wheel turns
// to the next or previous page past its ends. Esc closes. The window fills the desktop
// as the exam windows do and keeps its size through resizes.
//
// Each page's explanation is read when the page is shown: the question's
// topic in its bank's explanation file, for the math exam its worked
// solution in the help file, else a line says none is available.

#include <memory>
#include <string>

#include "course/topic_view.h"
#include "exam/exam_review.h"
#include "platform/tv/window.h"

class TReviewWindow : public TWindow {
 public:
  static constexpr int Width = 80, Height = 23;

  // `helpFile`: where the math solutions are (may be empty).
  TReviewWindow(ExamReview review, std::string helpFile);

  void HandleEvent(TEvent& event) override;
  // The course windows' colours, entries 72 to 79 of the application's.
  const TPalette* GetPalette() const override;

  // The page on show, from 0; there is one page when nothing was missed.
  int Page() const { return page_; }
  int PageCount() const;
  void ShowPage(int page);

  TTopicView* Viewer = nullptr;

 private:
  // Scrolls the page by `lines`, as far as it goes.
  void Scroll(int lines);
  // Whether the page can scroll down (direction > 0) or up.
  bool CanScroll(int direction) const;
  std::unique_ptr<TTopicText> PageText(int page) const;

  ExamReview review_;
  std::string helpFile_;
  int page_ = 0;
};
