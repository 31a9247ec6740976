// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The course text window: one page of a section at a time, 74 by 21 cells
// in a fixed, centred window of 78 by 23. PgDn and Enter go to the next
// page, PgUp to the previous one (never before the first, topic 3), Esc
// closes. While the window exists it disables the commands that would open
// another course text or an exam, the About box and Exit.
//
// The window keeps its size through every resize of the screen and is
// centred again. On a screen of 24 rows the desktop is a row short of it:
// the window takes the desktop's height, its page shows 20 lines, Up, Down
// and the mouse wheel scroll the page by a line, and marks on the right
// border show that lines of the page lie above or below.
//
// A window told to follow its pages (FollowPages) shows the page's number
// and the section's page count in its bottom border ("Page 17 of 103")
// and reports every page it shows: the study record keeps the place.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "course/course_file.h"
#include "course/topic_view.h"
#include "platform/tv/command_set.h"
#include "platform/tv/window.h"

// The commands disabled while a course window exists.
TCommandSet CourseWindowCommands();

class TCourseView : public TTopicView {
 public:
  // Every section begins on this topic; the ones before it are never shown.
  static constexpr std::int16_t FirstPage = 3;
  // A page is the first lines of its topic, however many more it has.
  static constexpr int PageLines = 21;

  TCourseView(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
              std::unique_ptr<TTopicFile> reader, std::int16_t topic);

  std::int16_t PageNumber;  // the topic on show

  // The pages of a section: its topics from FirstPage on, up to the first
  // number without one (which shows the end-of-section page).
  static int PageCountOf(const TTopicFile& file);
  // The page on show counted from 1 (PageNumber 3 is page 1); past the last
  // page, the end-of-section page, a number above the page count.
  int Page() const { return PageNumber - FirstPage + 1; }

  // Called after each turn of the page (PageNumber is the new page).
  std::function<void()> PageShown;

  // PgDn, Enter and cmNextItem page forwards; PgUp and cmPrevItem back.
  // While the view is shorter than the page, Up, Down and the wheel scroll.
  void HandleEvent(TEvent& event) override;
  // A taller view keeps to the page: it never shows a line past it.
  void ChangeBounds(const TRect& bounds) override;

  // Whether lines of the page lie above or below what the view shows.
  bool MoreAbove() const;
  bool MoreBelow() const;

 private:
  void NextPage();
  void PreviousPage();
  // The lines the page has: at most PageLines.
  int PageLength() const;
  // Moves the page by `lines`, never past its first or last line.
  void ScrollPage(int lines);
};

class TCourseWindow : public TWindow {
 public:
  static constexpr int Width = 78, Height = 23;

  // The window owns the reader from here on.
  TCourseWindow(std::unique_ptr<TCourseFile> reader, const std::string& title, std::int16_t firstTopic);
  // Enables the commands again.
  ~TCourseWindow() override;

  // Entries 72 to 79 of the application's palette.
  const TPalette* GetPalette() const override;
  // The wheel turns the page wherever it is over the window.
  void HandleEvent(TEvent& event) override;
  // A frame that also shows the marks for lines above and below.
  TFrame* InitFrame(const TRect& bounds) override;

  // From now on the bottom border shows "Page N of `pageCount`" (none on
  // the end-of-section page), and `pageShown` hears of the page on show,
  // from 1 and at most `pageCount` (the end-of-section page counts as the
  // last): now, and after every turn of the page.
  void FollowPages(int pageCount, std::function<void(int page)> pageShown);
  // The page count that FollowPages gave; 0 when the window does not
  // follow its pages.
  int PageCount() const { return pageCount_; }
  // "Page 17 of 103", or empty.
  std::string PageLabel() const;

  TCourseView* Viewer = nullptr;

 private:
  int pageCount_ = 0;
};
