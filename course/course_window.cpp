// SPDX-License-Identifier: BSD-2-Clause
#include "course/course_window.h"

#include <algorithm>

#include "common/commands.h"
#include "platform/tv/frame.h"

TCommandSet CourseWindowCommands() {
  TCommandSet set;
  for (std::uint16_t c : {cmQuit, cmAbout, cmMathExam, cmPrinciplesExam, cmValuationExam, cmFinanceExam,
                          cmSpecialExam, cmFinalExam, cmIntroduction, cmStrategies, cmPrinciplesStudy,
                          cmFinanceStudy, cmValuationStudy, cmSpecialStudy})
    set += c;
  return set;
}

namespace {

// The window's frame marks the lines above and below the page, so it is
// drawn again whenever the page or the part of it shown changes.
void RedrawFrameMarks(const TView& page) {
  if (auto* window = dynamic_cast<TWindow*>(page.Owner); window && window->Frame) window->Frame->DrawView();
}

}  // namespace

TCourseView::TCourseView(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         std::unique_ptr<TTopicFile> reader, std::int16_t topic)
    : TTopicView(bounds, hScrollBar, vScrollBar, std::move(reader), topic), PageNumber(topic) {}

int TCourseView::PageCountOf(const TTopicFile& file) {
  int count = 0;
  while (file.Index().PositionOf(FirstPage + count) > 0) ++count;
  return count;
}

void TCourseView::NextPage() {
  // Past the last topic every step shows the end page again; at the top of
  // the number range the page stays where it is rather than wrap around.
  if (PageNumber < INT16_MAX) ++PageNumber;
  ShowTopic(PageNumber);
  DrawView();
  RedrawFrameMarks(*this);
  if (PageShown) PageShown();
}

void TCourseView::PreviousPage() {
  PageNumber = PageNumber - 1 < FirstPage ? FirstPage : static_cast<std::int16_t>(PageNumber - 1);
  ShowTopic(PageNumber);
  DrawView();
  RedrawFrameMarks(*this);
  if (PageShown) PageShown();
}

int TCourseView::PageLength() const { return std::min<int>(Topic->LineCount(), PageLines); }

bool TCourseView::MoreAbove() const { return Delta.Y > 0; }

bool TCourseView::MoreBelow() const { return Delta.Y + Size.Y < PageLength(); }

void TCourseView::ScrollPage(int lines) {
  ScrollTo(Delta.X, std::clamp(Delta.Y + lines, 0, std::max(0, PageLength() - Size.Y)));
  RedrawFrameMarks(*this);
}

void TCourseView::ChangeBounds(const TRect& bounds) {
  TTopicView::ChangeBounds(bounds);
  ScrollPage(0);
}

void TCourseView::HandleEvent(TEvent& event) {
  TTopicView::HandleEvent(event);
  // Only a view shorter than its page scrolls; one that shows it whole
  // leaves these keys and the wheel alone.
  const bool scrolls = Size.Y < PageLength();
  if (event.What == evKeyDown) {
    switch (event.KeyCode) {
      case kbPgDn:
      case kbEnter: NextPage(); break;
      case kbPgUp: PreviousPage(); break;
      case kbUp:
      case kbDown:
        if (!scrolls) return;
        ScrollPage(event.KeyCode == kbDown ? 1 : -1);
        break;
      default: return;
    }
    ClearEvent(event);
  } else if (event.What == evMouseWheel && scrolls) {
    ScrollPage(event.WheelDelta);
    ClearEvent(event);
  } else if (event.What == evCommand) {
    switch (event.Command) {
      case cmNextItem: NextPage(); break;
      case cmPrevItem: PreviousPage(); break;
      default: return;
    }
    ClearEvent(event);
  }
}

namespace {

// The frame of a course window, with a mark on its right border beside the
// page's first row while lines lie above it, and beside its last row while
// lines lie below it.
class TCoursePageFrame : public TFrame {
 public:
  using TFrame::TFrame;

  void Draw() override {
    TFrame::Draw();
    const auto* window = dynamic_cast<const TCourseWindow*>(Owner);
    const TCourseView* page = window ? window->Viewer : nullptr;
    if (!page) return;
    // The icons' colour while active, as the close icon has: the frame's
    // palette entry (WriteChar maps it).
    const auto color = static_cast<std::uint8_t>((State & sfActive) ? 5 : 1);
    const int x = Size.X - 1;
    if (page->MoreAbove()) WriteChar(x, page->Origin.Y, '\x1E', color, 1);
    if (page->MoreBelow()) WriteChar(x, page->Origin.Y + page->Size.Y - 1, '\x1F', color, 1);
    // The page's number at the right of the bottom border, in the title's colour.
    const std::string label = window->PageLabel();
    if (!label.empty()) {
      const std::string text = " " + label + " ";
      WriteStr(Size.X - 3 - static_cast<int>(text.size()), Size.Y - 1, text,
               static_cast<std::uint8_t>((State & sfActive) ? 4 : 2));
    }
  }
};

}  // namespace

TCourseWindow::TCourseWindow(std::unique_ptr<TCourseFile> reader, const std::string& title, std::int16_t firstTopic)
    : TWindow(TRect(0, 0, Width, Height), title, wnNoNumber) {
  Options |= ofCentered;
  Flags = wfClose;
  // The same size whatever the screen's, and centred again after a resize.
  GrowMode = gfKeepInside;
  // TWindow's constructor could only make a plain frame.
  Destroy(Frame);
  InsertFrame();
  TRect inside = GetExtent();
  inside.Grow(-2, -1);
  Viewer = new TCourseView(inside, nullptr, nullptr, std::move(reader), firstTopic);
  Insert(Viewer);
  DisableCommands(CourseWindowCommands());
}

TCourseWindow::~TCourseWindow() {
  // Out of the desktop and without its page first, as TWindow's own
  // destructor would do, so that the commands come back last.
  if (Owner) Owner->Delete(this);
  Destroy(Viewer);
  Viewer = nullptr;
  EnableCommands(CourseWindowCommands());
}

TFrame* TCourseWindow::InitFrame(const TRect& bounds) { return new TCoursePageFrame(bounds); }

void TCourseWindow::FollowPages(int pageCount, std::function<void(int page)> pageShown) {
  pageCount_ = pageCount;
  if (!Viewer) return;
  Viewer->PageShown = [this, pageShown = std::move(pageShown)] {
    if (pageShown && pageCount_ > 0) pageShown(std::min(Viewer->Page(), pageCount_));
    if (Frame) Frame->DrawView();
  };
  Viewer->PageShown();
}

std::string TCourseWindow::PageLabel() const {
  if (pageCount_ <= 0 || !Viewer || Viewer->Page() > pageCount_) return {};
  return "Page " + std::to_string(Viewer->Page()) + " of " + std::to_string(pageCount_);
}

void TCourseWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.What == evMouseWheel && Viewer) Viewer->HandleEvent(event);
}

const TPalette* TCourseWindow::GetPalette() const {
  static const TPalette palette{72, 73, 74, 75, 76, 77, 78, 79};
  return &palette;
}
