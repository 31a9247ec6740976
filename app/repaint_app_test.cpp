// SPDX-License-Identifier: BSD-2-Clause
// The frames the program paints cell by cell, only where views marked
// themselves, against a repaint of the whole view tree in the same state.
// The real program on the compiled data files is driven by seeded random
// keys, clicks, drags, wheel turns and resizes (menus, course windows,
// exams, the glossary, the calculator, help, Esc among them); every time
// it waits for input, what the screen shows (characters, attributes and
// the cursor) must be exactly what a whole repaint gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "platform/os/file_search.h"
#include "platform/screen/headless_screen.h"
#include "platform/screen/keys.h"
#include "record/record_place.h"
#include "record/study_record.h"

namespace {

using textscreen::CellBuffer;
using textscreen::CursorState;
using textscreen::HeadlessScreen;
using textscreen::InputEvent;
using textscreen::InputType;
using textscreen::Point;
using textscreen::Size;

// A cell no view paints: one left over after a whole repaint shows a hole
// in the tree, which the incremental frames would fill with stale cells.
constexpr textscreen::Cell kUnpainted{0x00, 0xEE};

std::string Hex(int value) {
  std::ostringstream out;
  out << std::hex << value;
  return out.str();
}

// What differs between the screen shown and a whole repaint, or nothing.
std::string DifferenceFromWholeRepaint(TTutorApp& app, const HeadlessScreen& screen) {
  const CellBuffer& shown = screen.Shown();
  CellBuffer whole(screen.Cells().GetSize());
  whole.Fill(kUnpainted);
  CursorState cursor;
  app.PaintWholeInto(whole, cursor);
  std::ostringstream out;
  if (!(shown.GetSize() == whole.GetSize())) {
    out << "shown " << shown.GetSize().Columns << "x" << shown.GetSize().Rows << ", screen "
        << whole.GetSize().Columns << "x" << whole.GetSize().Rows << "\n";
    return out.str();
  }
  int differing = 0;
  for (int y = 0; y < whole.GetSize().Rows; ++y)
    for (int x = 0; x < whole.GetSize().Columns; ++x) {
      const textscreen::Cell a = shown.At(x, y), b = whole.At(x, y);
      if (a == b) continue;
      if (++differing <= 8)
        out << "(" << x << "," << y << ") shown " << Hex(a.Char) << "/" << Hex(a.Attr) << ", whole repaint "
            << Hex(b.Char) << "/" << Hex(b.Attr) << "\n";
    }
  if (differing > 8) out << "... " << differing << " cells in all\n";
  const CursorState c = screen.ShownCursor();
  if (!(c == cursor))
    out << "cursor shown " << c.Where.X << "," << c.Where.Y << (c.Visible ? " visible" : " hidden")
        << (c.Block ? " block" : "") << ", whole repaint " << cursor.Where.X << "," << cursor.Where.Y
        << (cursor.Visible ? " visible" : " hidden") << (cursor.Block ? " block" : "") << "\n";
  if (out.tellp() > 0) {
    out << "screen shown:\n";
    for (int y = 0; y < shown.GetSize().Rows; ++y) out << screen.RowText(y) << "\n";
  }
  return out.str();
}

// Seeded random input, fed one event each time the program waits with
// nothing to read; some waits get nothing, and the clock ticks on.
class RandomUser {
 public:
  RandomUser(HeadlessScreen& screen, std::uint32_t seed) : screen_(screen), random_(seed) {}

  // Feeds the next event; false once the budget is spent.
  bool Feed() {
    if (queued_.empty()) {
      if (events_ >= kBudget) return false;
      Choose();
    }
    if (queued_.empty()) return true;  // an idle wait
    const InputEvent e = queued_.front();
    queued_.pop_front();
    ++events_;
    if (e.Type == InputType::Resize) {
      screen_.PushResize(resizeTo_.front());
      resizeTo_.pop_front();
    } else {
      screen_.PushEvent(e);
    }
    Log(e);
    return true;
  }

  const std::deque<std::string>& Recent() const { return log_; }

  static constexpr int kBudget = 600;

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

  Point AnyCell() {
    const Size s = screen_.Cells().GetSize();
    return {Below(s.Columns), Below(s.Rows)};
  }

  void Key(std::uint16_t code, std::uint8_t shift = 0) { queued_.push_back(InputEvent::KeyDown(code, shift)); }
  void Mouse(InputType type, Point where, std::uint8_t buttons, bool doubleClick = false) {
    InputEvent e;
    e.Type = type;
    e.Where = where;
    e.Buttons = buttons;
    e.DoubleClick = doubleClick;
    queued_.push_back(e);
  }

  void Choose() {
    static constexpr std::uint16_t kKeys[] = {
        kbUp,   kbDown, kbLeft,  kbRight, kbPgUp, kbPgDn,  kbHome,    kbEnd,     kbEnter, kbEnter, kbEsc,  kbEsc,
        kbEsc,  kbTab,  kbF1,    kbF2,    kbF4,   kbF9,    kbF10,     kbAltS,    kbAltP,  kbAltF3, kbF5,   kbF6,
        kbAlt1, kbBack, kbCtrlF5, 'a',    'b',    'c',     'd',       'e',       'm',     'p',     's',    'v',
        'f',    'i',    '1',     '5',     '0',    '+',     '*',       '=',       '%',     '.',     kbDel,  kbShiftTab};
    // Ways into the parts of the program, typed as a learner would.
    static const std::vector<std::uint16_t> kRoutes[] = {
        {kbAltS, 'i'}, {kbAltS, 'e'}, {kbAltS, 'p'}, {kbAltS, 'v'}, {kbAltS, 'f'}, {kbAltS, 's'},
        {kbAltP, 'p'}, {kbAltP, 'v'}, {kbAltP, 'f'}, {kbAltP, 's'}, {kbAltP, 'm'}, {kbAltP, 't'},
        {kbAltP, 'r'}, {kbAltP, 'q'}, {kbF10, kbEnter, 'a'}, {kbF10, kbEnter, 'c'}, {kbF10, kbEnter, 'g'},
        {kbF10, kbEnter, 'p'}, {kbF4}, {kbF2}, {kbF1}};
    static constexpr Size kSizes[] = {{80, 25}, {80, 24}, {100, 30}, {81, 26}, {80, 25}, {132, 43}};
    const int roll = Below(100);
    if (roll < 40) {
      Key(Pick(kKeys));
    } else if (roll < 55) {
      for (std::uint16_t k : Pick(kRoutes)) Key(k);
    } else if (roll < 68) {
      const Point at = AnyCell();
      const bool twice = Below(6) == 0;
      Mouse(InputType::MouseDown, at, 1, twice);
      Mouse(InputType::MouseUp, at, 0);
    } else if (roll < 73) {
      // A press that lands on some other button than the left one.
      const Point at = AnyCell();
      Mouse(InputType::MouseDown, at, 2);
      Mouse(InputType::MouseUp, at, 0);
    } else if (roll < 82) {
      // A drag: a window's title row or corner moves it or sizes it.
      Point at = AnyCell();
      Mouse(InputType::MouseDown, at, 1);
      for (int n = Below(5); n >= 0; --n) {
        at = {at.X + Below(9) - 4, at.Y + Below(5) - 2};
        Mouse(InputType::MouseMove, at, 1);
      }
      Mouse(InputType::MouseUp, at, 0);
    } else if (roll < 87) {
      InputEvent e;
      e.Type = InputType::MouseWheel;
      e.Where = AnyCell();
      e.WheelDelta = Below(2) == 0 ? 1 : -1;
      queued_.push_back(e);
    } else if (roll < 90) {
      InputEvent e;
      e.Type = InputType::Resize;
      queued_.push_back(e);
      resizeTo_.push_back(Pick(kSizes));
    }
    // Otherwise nothing: the program idles, and its clock ticks.
  }

  void Log(const InputEvent& e) {
    std::ostringstream out;
    switch (e.Type) {
      case InputType::KeyDown: out << "key " << Hex(e.Key.Code); break;
      case InputType::Resize: out << "resize"; break;
      case InputType::MouseWheel: out << "wheel " << e.WheelDelta << " at " << e.Where.X << "," << e.Where.Y; break;
      default:
        out << "mouse " << static_cast<int>(e.Type) << " buttons " << static_cast<int>(e.Buttons) << " at "
            << e.Where.X << "," << e.Where.Y;
    }
    log_.push_back(out.str());
    if (log_.size() > 12) log_.pop_front();
  }

  HeadlessScreen& screen_;
  std::mt19937 random_;
  std::deque<InputEvent> queued_;
  std::deque<Size> resizeTo_;
  std::deque<std::string> log_;
  int events_ = 0;
};

class RepaintAppTest : public app_test::RunningApp {
 protected:
  RepaintAppTest() { os::SetDataDirectories({TAMSO_DATA_DIR}); }
  ~RepaintAppTest() override {
    app.reset();
    screen.OnInputExhausted(nullptr);
    os::SetDataDirectories({});
  }

  // Runs the program under `seed`'s input, checking every wait; the first
  // difference ends the run and is reported.
  void RunSeed(HeadlessScreen& display, std::uint32_t seed, record::StudyRecord* record = nullptr) {
    app = std::make_unique<TTutorApp>(display, std::vector<std::string>{}, record);
    RandomUser user(display, seed);
    std::string difference;
    int waits = 0, endingWaits = 0;
    bool spent = false;
    display.OnInputExhausted([&] {
      ++waits;
      if (difference.empty()) difference = DifferenceFromWholeRepaint(*app, display);
      if (difference.empty() && !spent && user.Feed()) return;
      spent = true;
      // Out of input, or a difference found: close whatever is open and leave.
      if (++endingWaits > 400) {
        std::string rows;
        for (int y = 0; y < display.Shown().GetSize().Rows; ++y) rows += display.RowText(y) + "\n";
        ADD_FAILURE() << "seed " << seed << ": the program does not end:\n" << rows;
        std::abort();
      }
      static constexpr std::uint16_t kLeaving[] = {kbEsc, kbF9, kbEnter, kbEsc, kbAltX};
      display.PushKey(kLeaving[endingWaits % 5]);
    });
    // Exit ends the loop; the program runs on until the input is spent.
    while (!spent) app->Run();
    display.OnInputExhausted(nullptr);
    std::string recent;
    for (const std::string& line : user.Recent()) recent += "  " + line + "\n";
    EXPECT_TRUE(difference.empty()) << "seed " << seed << ", wait " << waits << ", after the input\n"
                                    << recent << difference;
    EXPECT_GT(waits, RandomUser::kBudget);
    app.reset();
    display.PushResize({80, 25});  // the next seed starts at the usual size
    display.WaitForInput(0);
  }
};

TEST_F(RepaintAppTest, RandomInputPaintsWhatAWholeRepaintPaints) {
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RunSeed(screen, seed);
    if (HasFailure()) break;
  }
}

// The record adds its windows and boxes: resuming a section, Progress, the
// questions due for review.
TEST_F(RepaintAppTest, RandomInputPaintsWhatAWholeRepaintPaintsWithTheStudyRecordOn) {
  record::StudyRecord record(record::RecordPlaceFrom(false, std::nullopt, (std::filesystem::current_path() / "state").string(), std::nullopt), true,
                             [] { return std::int64_t{1767225600}; });
  ASSERT_TRUE(record.IsOn());
  for (std::uint32_t seed = 201; seed <= 204; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RunSeed(screen, seed, &record);
    if (HasFailure()) break;
  }
}

// Without colours there are no shadows, and controls show focus markers.
TEST_F(RepaintAppTest, RandomInputPaintsWhatAWholeRepaintPaintsOnAMonochromeScreen) {
  HeadlessScreen monochrome(HeadlessScreen::kMinimumSize, textscreen::VideoMode::Monochrome);
  for (std::uint32_t seed = 101; seed <= 104; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RunSeed(monochrome, seed);
    if (HasFailure()) break;
  }
  monochrome.OnInputExhausted(nullptr);
}

}  // namespace
