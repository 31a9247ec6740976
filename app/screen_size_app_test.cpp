// SPDX-License-Identifier: BSD-2-Clause
// The whole program at other sizes than 80x25 and through resizes: the
// clock keeps to the top-right corner; windows of a fixed size keep their
// size and stay on the screen; at 80x24, a row short of the course and exam
// windows, the course page scrolls by a line and the exam windows close up
// by a row, so that nothing is lost; at 80x25 nothing of that shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "common/commands.h"
#include "app/tutor_app.h"
#include "course/course_window.h"
#include "course/topic_file_test_support.h"
#include "exam/exam_registration.h"
#include "exam/exam_test_support.h"
#include "exam/final_exam_window.h"
#include "exam/practice_window.h"
#include "glossary/glossary_test_support.h"
#include "platform/os/file_search.h"
#include "platform/screen/headless_screen.h"
#include "platform/tv/button.h"
#include "platform/tv/frame.h"
#include "tools/calculator.h"

namespace {

using textscreen::HeadlessScreen;
using textscreen::Size;

std::string PageLine(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "Page line %02d", n);
  return text;
}

// 25 lines, of which a page shows the first 21.
std::string LongPage() {
  std::string text;
  for (int n = 1; n <= 25; ++n) text += PageLine(n) + "\r";
  return text;
}

// A paragraph that the page wraps: where its lines break depends on the width.
std::string WrappedText() {
  std::string text;
  for (int n = 1; n <= 40; ++n) text += "word" + std::to_string(n) + (n % 7 == 0 ? "ish " : " ");
  return text;
}

std::string Describe(const TRect& r) {
  return "(" + std::to_string(r.A.X) + "," + std::to_string(r.A.Y) + ")-(" + std::to_string(r.B.X) + "," +
         std::to_string(r.B.Y) + ")";
}

std::string Describe(TPoint p) { return std::to_string(p.X) + "x" + std::to_string(p.Y); }

// The view's rectangle on the screen.
TRect ScreenRect(const TView* v) {
  const TPoint at = v->MakeGlobal({0, 0});
  return {at, at + v->Size};
}

bool Inside(const TRect& inner, const TRect& outer) {
  return inner.A.X >= outer.A.X && inner.A.Y >= outer.A.Y && inner.B.X <= outer.B.X && inner.B.Y <= outer.B.Y;
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.A.X < b.B.X && b.A.X < a.B.X && a.A.Y < b.B.Y && b.A.Y < a.B.Y;
}

class ScreenSizeAppTest : public ::testing::Test {
 protected:
  ScreenSizeAppTest() {
    app_test::WriteFile("Glossary.stm", glossary_test::ThreeEntryFile());
    app_test::WriteFile("law.stm", exam_test::QuestionFile(20));
    app_test::WriteFile("exam.stm", exam_test::QuestionFile(100));
    topic_test::WriteTopicFile("law.hlp", {{3, {{0, LongPage()}}}, {4, {{1, WrappedText()}}}});
    RegisterExamTypes();  // as the program's start does
  }
  ~ScreenSizeAppTest() override { Stop(); }

  // Starts the program on a screen of `size`, past the message that there
  // is no help file here.
  void Start(Size size) {
    Stop();
    screen = std::make_unique<HeadlessScreen>(size);
    script = std::make_unique<app_test::ScriptEnd>(*screen, std::vector<std::uint16_t>{kbEsc});
    app = std::make_unique<TTutorApp>(*screen, std::vector<std::string>{});
    Press(kbEnter);
  }
  void Stop() {
    app.reset();
    script.reset();
    screen.reset();
  }
  void Step() {
    script->Reset();
    app_test::Step(*app, *screen);
  }
  void Press(std::uint16_t key) {
    screen->PushKey(key);
    Step();
  }
  void Wheel(int delta, textscreen::Point where) {
    textscreen::InputEvent e;
    e.Type = textscreen::InputType::MouseWheel;
    e.Where = where;
    e.WheelDelta = delta;
    screen->PushEvent(e);
    Step();
  }
  void Resize(Size size) {
    screen->PushResize(size);
    Step();
  }
  void Command(std::uint16_t command) {
    app->PutEvent(app_test::CommandEvent(command));
    Step();
  }
  // Runs `action` once, the next time the program waits for input that the
  // script does not have: a look at a modal window while it runs.
  void WhenWaiting(std::function<void()> action) { script->WhenWaiting(std::move(action)); }

  std::string Row(int y) const { return screen->RowText(y); }
  std::string Bytes(int y) const { return screen->RowBytes(y); }
  TRect DeskTopRect() const { return ScreenRect(TProgram::DeskTop); }
  TCourseWindow* Course() const { return dynamic_cast<TCourseWindow*>(TProgram::DeskTop->Current); }

  // The clock stands in the last nine cells of the top row, and nowhere else.
  void ExpectClockAtTopRight() {
    const int w = screen->Shown().GetSize().Columns;
    EXPECT_EQ(Describe(app->Clock->GetBounds()), Describe(TRect(w - 9, 0, w, 1)));
    const std::string top = Bytes(0);
    static const std::regex time("[0-9]{2}:[0-9]{2}:[0-9]{2}");
    EXPECT_TRUE(std::regex_match(top.substr(static_cast<std::size_t>(w - 9), 8), time)) << top;
    EXPECT_EQ(top.back(), ' ');
    EXPECT_EQ(std::distance(std::sregex_iterator(top.begin(), top.end(), time), std::sregex_iterator()), 1) << top;
  }

  // The rows of the course page on the screen, as text.
  std::vector<std::string> PageRows() const {
    std::vector<std::string> rows;
    const TRect r = ScreenRect(Course()->Viewer);
    for (int y = r.A.Y; y < r.B.Y; ++y)
      rows.push_back(Bytes(y).substr(static_cast<std::size_t>(r.A.X), static_cast<std::size_t>(r.B.X - r.A.X)));
    return rows;
  }
  // Lines `first` to `last` of the long page are on show, in its rows.
  void ExpectPageLines(int first, int last) {
    const std::vector<std::string> rows = PageRows();
    ASSERT_EQ(static_cast<int>(rows.size()), last - first + 1);
    for (int n = first; n <= last; ++n)
      EXPECT_EQ(rows[static_cast<std::size_t>(n - first)].substr(0, 12), PageLine(n)) << "row of line " << n;
  }
  // The cell of the window's right border beside the page's first and last rows.
  char MarkAbove() const {
    const TRect r = ScreenRect(Course()->Viewer);
    return Bytes(r.A.Y)[static_cast<std::size_t>(ScreenRect(Course()).B.X - 1)];
  }
  char MarkBelow() const {
    const TRect r = ScreenRect(Course()->Viewer);
    return Bytes(r.B.Y - 1)[static_cast<std::size_t>(ScreenRect(Course()).B.X - 1)];
  }

  app_test::ScratchCurrentDir dir_;  // first made, last gone
  std::unique_ptr<HeadlessScreen> screen;
  std::unique_ptr<app_test::ScriptEnd> script;
  std::unique_ptr<TTutorApp> app;
};

constexpr char kBorder = '\xBA', kMoreAbove = '\x1E', kMoreBelow = '\x1F';

TEST_F(ScreenSizeAppTest, TheClockStandsInTheLastNineCellsOfTheTopRowAfterEveryResize) {
  struct Case {
    const char* Name;
    Size First;
    std::vector<Size> Then;
  };
  const Case cases[] = {
      {"132 columns shrunk to 80", {132, 40}, {{80, 25}}},
      {"80 columns grown to 132", {80, 25}, {{132, 40}}},
      {"80x24 grown, shrunk and grown", {80, 24}, {{120, 40}, {80, 25}, {100, 30}, {80, 24}, {81, 24}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Start(c.First);
    ExpectClockAtTopRight();
    for (Size size : c.Then) {
      SCOPED_TRACE(std::to_string(size.Columns) + "x" + std::to_string(size.Rows));
      Resize(size);
      ExpectClockAtTopRight();
    }
  }
}

TEST_F(ScreenSizeAppTest, TheCourseWindowKeepsItsSizeAndStaysCentredThroughResizes) {
  struct Case {
    const char* Name;
    Size First;
    std::vector<Size> Then;
  };
  const Case cases[] = {
      {"120x40 shrunk to 80x25", {120, 40}, {{80, 25}}},
      {"80x25 grown and shrunk", {80, 25}, {{120, 40}, {94, 31}, {132, 50}, {80, 25}}},
      {"only wider, only taller", {80, 25}, {{113, 25}, {80, 38}, {80, 25}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Start(c.First);
    Command(cmPrinciplesStudy);
    for (Size size : c.Then) {
      SCOPED_TRACE(std::to_string(size.Columns) + "x" + std::to_string(size.Rows));
      Resize(size);
      ASSERT_NE(Course(), nullptr);
      const TRect desk = DeskTopRect();
      const TPoint at{(desk.B.X - desk.A.X - 78) / 2, desk.A.Y + (desk.B.Y - desk.A.Y - 23) / 2};
      EXPECT_EQ(Describe(ScreenRect(Course())), Describe(TRect(at, at + TPoint{78, 23})));
      EXPECT_EQ(Describe(Course()->Viewer->Size), "74x21");
      EXPECT_EQ(Course()->Viewer->Topic->WrapWidth(), 74);
      ExpectPageLines(1, 21);
      EXPECT_EQ(MarkAbove(), kBorder);
      EXPECT_EQ(MarkBelow(), kBorder);
    }
  }
}

TEST_F(ScreenSizeAppTest, AGrownScreenDoesNotRewrapACoursePage) {
  Start({80, 25});
  Command(cmPrinciplesStudy);
  Press(kbPgDn);  // the wrapped page
  std::unique_ptr<TTopicText> expected = topic_test::MakeTopic({{1, WrappedText()}});
  expected->SetWrapWidth(74);
  ASSERT_GT(expected->LineCount(), 2);
  for (Size size : {Size{80, 25}, Size{120, 40}, Size{94, 30}, Size{80, 25}}) {
    SCOPED_TRACE(std::to_string(size.Columns) + "x" + std::to_string(size.Rows));
    Resize(size);
    const std::vector<std::string> rows = PageRows();
    for (int line = 1; line <= expected->LineCount(); ++line) {
      std::string want = expected->LineAt(static_cast<std::int16_t>(line));
      want.resize(74, ' ');
      EXPECT_EQ(rows[static_cast<std::size_t>(line - 1)], want);
    }
  }
}

// The windows of a fixed size other than the course window, by the command
// that opens them; the modal ones are looked at while they run.
struct FixedWindow {
  const char* Name;
  std::uint16_t Command;
  TPoint Size;
  bool Modal;
};

const FixedWindow kFixedWindows[] = {
    {"calculator", cmCalculator, {24, 15}, false},
    {"practice exam", cmPrinciplesExam, {80, 23}, false},
    {"final exam", cmFinalExam, {80, 23}, false},
    {"glossary", cmGlossary, {80, 20}, true},
    {"About box", cmAbout, {59, 13}, true},
    {"message box", cmIntroduction, {40, 9}, true},  // about.hlp is missing
};

TEST_F(ScreenSizeAppTest, FixedWindowsKeepTheirSizeAndStayOnTheScreenThroughResizes) {
  // At 80x24 the desktop has 22 rows: a taller window is fitted to them.
  const std::vector<Size> sizes = {{80, 25}, {132, 50}, {80, 24}, {100, 30}, {80, 25}};
  for (const FixedWindow& w : kFixedWindows) {
    SCOPED_TRACE(w.Name);
    Start({120, 40});
    std::vector<std::string> seen;
    auto record = [&](TView* window) {
      const bool inside = Inside(ScreenRect(window), ScreenRect(window->Owner));
      seen.push_back(Describe(window->Size) + (inside ? " inside" : " cut off"));
    };
    // Into the bottom-right corner first, where a smaller screen cuts it off.
    auto toCorner = [](TView* window) {
      window->MoveTo(window->Owner->Size.X - window->Size.X, window->Owner->Size.Y - window->Size.Y);
    };
    if (w.Modal) {
      // A modal window runs its own loop: each resize is scripted when that
      // loop waits, and looked at when it waits again.
      std::function<void(std::size_t)> resizeFrom = [&](std::size_t i) {
        if (i > 0) record(TView::TheTopView);
        if (i == sizes.size()) return;  // the script's end closes the window
        screen->PushResize(sizes[i]);
        WhenWaiting([&, i] { resizeFrom(i + 1); });
      };
      WhenWaiting([&] {
        toCorner(TView::TheTopView);
        resizeFrom(0);
      });
      Command(w.Command);
    } else {
      Command(w.Command);
      TView* window = TProgram::DeskTop->First();
      toCorner(window);
      for (Size size : sizes) {
        Resize(size);
        record(window);
      }
    }
    std::vector<std::string> want;
    for (Size size : sizes)
      want.push_back(Describe({w.Size.X, size.Rows == 24 ? std::min(w.Size.Y, 22) : w.Size.Y}) + " inside");
    EXPECT_EQ(seen, want);
  }
}

TEST_F(ScreenSizeAppTest, TheCoursePageScrollsByALineWithMarksAt80x24AndNotAt80x25) {
  Start({80, 24});
  Command(cmPrinciplesStudy);
  ASSERT_NE(Course(), nullptr);
  EXPECT_EQ(Describe(ScreenRect(Course())), Describe(TRect(1, 1, 79, 23)));  // the whole desktop's height
  EXPECT_EQ(Describe(Course()->Viewer->Size), "74x20");
  ExpectPageLines(1, 20);
  EXPECT_EQ(MarkAbove(), kBorder);
  EXPECT_EQ(MarkBelow(), kMoreBelow);

  Press(kbDown);
  ExpectPageLines(2, 21);
  EXPECT_EQ(MarkAbove(), kMoreAbove);
  EXPECT_EQ(MarkBelow(), kBorder);
  Press(kbDown);  // line 22 is not part of the page
  ExpectPageLines(2, 21);
  Press(kbUp);
  ExpectPageLines(1, 20);
  Press(kbUp);
  ExpectPageLines(1, 20);

  Wheel(+1, {40, 10});  // towards the user: further down the page
  ExpectPageLines(2, 21);
  Wheel(-1, {1, 12});  // over the frame of the window
  ExpectPageLines(1, 20);

  Press(kbDown);
  Press(kbPgDn);
  Press(kbPgUp);  // a page always starts at its first line
  ExpectPageLines(1, 20);
  EXPECT_EQ(Course()->Viewer->PageNumber, 3);

  // At 80x25 the whole page shows: the same keys and the wheel change nothing.
  Start({80, 25});
  Command(cmPrinciplesStudy);
  std::vector<std::string> before;
  for (int y = 0; y < 25; ++y) before.push_back(Bytes(y));
  Press(kbDown);
  Wheel(+1, {40, 10});
  Press(kbDown);
  for (int y = 1; y < 25; ++y) EXPECT_EQ(Bytes(y), before[static_cast<std::size_t>(y)]) << "row " << y;
  ExpectPageLines(1, 21);
  EXPECT_EQ(MarkAbove(), kBorder);
  EXPECT_EQ(MarkBelow(), kBorder);
}

TEST_F(ScreenSizeAppTest, TheCourseWindowFitsAgainWhenTheScreenChangesBetween80x24And80x25) {
  Start({80, 25});
  Command(cmPrinciplesStudy);
  Resize({80, 24});
  EXPECT_EQ(Describe(ScreenRect(Course())), Describe(TRect(1, 1, 79, 23)));
  Press(kbDown);
  ExpectPageLines(2, 21);
  Resize({80, 25});
  EXPECT_EQ(Describe(ScreenRect(Course())), Describe(TRect(1, 1, 79, 24)));
  ExpectPageLines(1, 21);
  EXPECT_EQ(MarkAbove(), kBorder);
  Resize({80, 24});
  ExpectPageLines(1, 20);
  EXPECT_EQ(MarkBelow(), kMoreBelow);
}

// The layout of an exam window as the practice and final exams share it.
TExamWindow* Exam() { return dynamic_cast<TExamWindow*>(TProgram::DeskTop->Current); }

std::vector<TView*> ExamParts(TExamWindow* window) {
  std::vector<TView*> parts;
  for (TView* v : window->Subviews())
    if (!dynamic_cast<TFrame*>(v)) parts.push_back(v);
  return parts;
}

TEST_F(ScreenSizeAppTest, At80x24TheExamWindowsCloseUpByARowAndShowEverything) {
  for (std::uint16_t command : {cmPrinciplesExam, cmFinalExam}) {
    SCOPED_TRACE(command);
    Start({80, 24});
    Command(command);
    TExamWindow* window = Exam();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Describe(ScreenRect(window)), Describe(DeskTopRect()));
    const TRect inner(1, 2, 79, 22);  // inside the frame, on the screen
    const std::vector<TView*> parts = ExamParts(window);
    ASSERT_EQ(parts.size(), 11u);  // number line, two question parts, four buttons and four answers
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(Inside(ScreenRect(parts[i]), inner)) << Describe(ScreenRect(parts[i]));
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(Overlap(ScreenRect(parts[i]), ScreenRect(parts[j])))
            << Describe(ScreenRect(parts[i])) << " and " << Describe(ScreenRect(parts[j]));
      // What each part shows stands where it is.
      const TRect r = ScreenRect(parts[i]);
      std::string shown;
      if (auto* pane = dynamic_cast<TQuestionText*>(parts[i])) shown = pane->Text.substr(0, 12);
      if (auto* button = dynamic_cast<TButton*>(parts[i])) shown = button->Title;
      const std::string cells =
          Bytes(r.A.Y).substr(static_cast<std::size_t>(r.A.X), static_cast<std::size_t>(r.B.X - r.A.X));
      EXPECT_NE(cells.find(shown), std::string::npos) << "row " << r.A.Y << ": " << Row(r.A.Y);
    }
    EXPECT_EQ(Bytes(22)[0], '\xC8');  // the bottom of the frame, above the status line

    // Back at 80x25 the window has the layout it always had.
    Resize({80, 25});
    EXPECT_EQ(Describe(ScreenRect(window)), Describe(TRect(0, 1, 80, 24)));
    std::vector<std::string> rects;
    for (TView* v : ExamParts(window)) rects.push_back(Describe(v->GetBounds()));
    const std::vector<std::string> layout = {
        Describe(TRect(12, 20, 78, 22)), Describe(TRect(2, 20, 10, 22)), Describe(TRect(12, 17, 78, 19)),
        Describe(TRect(2, 17, 10, 19)),  Describe(TRect(12, 14, 78, 16)), Describe(TRect(2, 14, 10, 16)),
        Describe(TRect(12, 11, 78, 13)), Describe(TRect(2, 11, 10, 13)),  Describe(TRect(3, 7, 78, 10)),
        Describe(TRect(3, 3, 78, 7)),    Describe(TRect(1, 1, 20, 2))};
    EXPECT_EQ(rects, layout);
  }
}

TEST_F(ScreenSizeAppTest, At120x40TheVerdictBoxStandsOverTheExamWindow) {
  Start({120, 40});
  Command(cmPrinciplesExam);
  auto* window = dynamic_cast<TPracticeWindow*>(Exam());
  ASSERT_NE(window, nullptr);
  const TRect exam = ScreenRect(window);
  EXPECT_EQ(Describe(exam), Describe(TRect(0, 1, 80, 24)));
  TRect box;
  WhenWaiting([&] {
    box = ScreenRect(TProgram::DeskTop->Current);
    screen->PushKey(kbEnter);
  });
  screen->PushKey('a');
  screen->PushKey(kbEnter);
  Step();
  // Centred across the window's 80 columns, and above its first answer.
  EXPECT_EQ(box.A.X - exam.A.X, exam.B.X - box.B.X - 1) << Describe(box);
  EXPECT_LT(box.B.Y, ScreenRect(window->AnswerPanes[0]).A.Y) << Describe(box);
}

TEST_F(ScreenSizeAppTest, AMissingBankNamesEveryPlaceSearchedWhenTheCurrentDirectoryIsLong) {
  // A current directory of 115 characters: its line is wider than any box.
  std::string here = dir_.Path();
  while (here.size() < 100) here += "/course-material";
  here += "/" + std::string(114 - here.size(), 'z');
  ASSERT_EQ(here.size(), 115u);
  std::filesystem::create_directories(here);
  ASSERT_EQ(chdir(here.c_str()), 0);
  app_test::WriteFile("Glossary.stm", glossary_test::ThreeEntryFile());
  os::SetDataDirectories({"/nowhere/later/share/tamso"}, {"/nowhere/first"});
  for (const Size size : {Size{80, 25}, Size{80, 24}}) {
    SCOPED_TRACE(std::to_string(size.Rows) + " rows");
    Start(size);
    std::vector<std::string> rows;
    WhenWaiting([&] {
      for (int y = 0; y < size.Rows; ++y) rows.push_back(Bytes(y));
      screen->PushKey(kbEnter);
    });
    Command(cmValuationExam);  // no appraisa.stm anywhere
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(size.Rows));
    std::string all;
    for (const std::string& row : rows) all += row + "\n";
    // The box stands on the desktop, and every place is in it, the last
    // one too; the long one goes on on the next row, indented.
    int bottom = -1;
    for (int y = 1; y < size.Rows - 1; ++y)
      if (rows[static_cast<std::size_t>(y)][0] == '\xC8') bottom = y;
    ASSERT_GT(bottom, 0) << all;
    int last = -1, cut = -1;
    for (int y = 1; y < bottom; ++y) {
      const std::string& row = rows[static_cast<std::size_t>(y)];
      if (row.find(" /nowhere/later/share/tamso ") != std::string::npos) last = y;
      if (row.find(" " + here.substr(0, 40)) != std::string::npos) cut = y;
    }
    EXPECT_GT(last, 0) << all;
    ASSERT_GT(cut, 0) << all;
    EXPECT_EQ(rows[static_cast<std::size_t>(cut + 1)].substr(0, 6), "\xBA     ") << all;  // border, margin, indent
    auto text = [&](int y, std::size_t from, std::size_t count) {
      std::string t = rows[static_cast<std::size_t>(y)].substr(from, count);
      return t.erase(t.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(text(cut, 4, 74) + text(cut + 1, 6, 72), here + " (the current directory)") << all;
  }
  os::SetDataDirectories({});
  ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
}

}  // namespace
