// SPDX-License-Identifier: BSD-2-Clause
// What a frame costs when little changes: the program on the headless
// screen and the compiled data, past its first help, ticking its clock
// with nothing else happening (one iteration is one wait for input, on
// whose timeout the clock moves on a second), on the bare desktop and
// over a course window; beside it, a repaint of the
// whole view tree, which every frame cost before frames painted only the
// damaged cells.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/tutor_app.h"
#include "exam/exam_registration.h"
#include "platform/os/file_search.h"
#include "platform/screen/headless_screen.h"

namespace {

// The program at rest on the desktop, after the keys given.
class RestingApp {
 public:
  explicit RestingApp(const std::vector<std::uint16_t>& keys) {
    os::SetDataDirectories({TAMSO_DATA_DIR});
    RegisterExamTypes();
    app_ = std::make_unique<TTutorApp>(screen_, std::vector<std::string>{});
    screen_.PushKey(kbEsc);  // the help of the start
    for (std::uint16_t k : keys) screen_.PushKey(k);
    while (screen_.PendingInput() > 0) Round();
    Round();  // what the last key left to show, and the first tick
    Round();
  }
  ~RestingApp() {
    app_.reset();
    os::SetDataDirectories({});
  }

  // Fetches and handles one event, or idles through one clock second.
  void Round() {
    TEvent e;
    app_->GetEvent(e);
    app_->HandleEvent(e);
  }

  TTutorApp& App() { return *app_; }
  textscreen::HeadlessScreen& Screen() { return screen_; }

 private:
  textscreen::HeadlessScreen screen_;
  std::unique_ptr<TTutorApp> app_;
};

void ClockTick(benchmark::State& state, std::vector<std::uint16_t> keys) {
  RestingApp resting(keys);
  const int before = resting.Screen().FlushCount();
  for (auto _ : state) resting.Round();
  // Every round was a tick that showed a frame.
  if (resting.Screen().FlushCount() - before != static_cast<int>(state.iterations()))
    state.SkipWithError("a round showed no new second");
}
// A fixed count: the headless screen gives up on a program that has waited
// 100,000 times in a row without input.
BENCHMARK_CAPTURE(ClockTick, OnTheDesktop, std::vector<std::uint16_t>{})->Iterations(20000);
BENCHMARK_CAPTURE(ClockTick, OverACourseWindow, std::vector<std::uint16_t>{kbAltS, 'p'})
    ->Iterations(20000);

void WholeRepaint(benchmark::State& state) {
  RestingApp resting({kbAltS, 'p'});
  textscreen::CellBuffer cells(resting.Screen().GetSize());
  textscreen::CursorState cursor;
  for (auto _ : state) {
    resting.App().PaintWholeInto(cells, cursor);
    benchmark::DoNotOptimize(cells.At(0, 0));
  }
}
BENCHMARK(WholeRepaint);

}  // namespace

BENCHMARK_MAIN();
