// SPDX-License-Identifier: BSD-2-Clause
// Key-to-screen time of the windowing framework on the headless screen: a
// key is fetched, handled by a list box in a dialog over a text window, and
// the whole view tree is repainted into the cell buffer and flushed.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/screen/headless_screen.h"
#include "platform/tv/collection.h"
#include "platform/tv/list_box.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/window.h"

namespace {

class BenchApp : public TApplication {
 public:
  explicit BenchApp(textscreen::Screen& s) : TApplication(s) { InitProgram(); }
};

void KeyToScreen(benchmark::State& state) {
  textscreen::HeadlessScreen screen;
  BenchApp app(screen);
  auto* back = new TWindow(TRect(0, 0, 60, 20), "Behind", 1);
  TProgram::DeskTop->Insert(back);
  auto* dialog = new TDialog(TRect(10, 2, 50, 20), "List");
  auto* bar = new TScrollBar(TRect(36, 2, 37, 16));
  dialog->Insert(bar);
  auto* list = new TListBox(TRect(2, 2, 36, 16), 1, bar);
  auto* items = new TCollection(200, 10);
  for (int i = 0; i < 200; ++i) items->Insert(new TStringItem("Item number " + std::to_string(i)));
  list->NewList(items);
  dialog->Insert(list);
  TProgram::DeskTop->Insert(dialog);
  list->Select();
  app.UpdateScreen();

  bool down = true;
  for (auto _ : state) {
    screen.PushKey(down ? kbDown : kbUp);
    down = !down;
    TEvent event;
    app.GetEvent(event);
    app.HandleEvent(event);
    app.UpdateScreen();
  }
  benchmark::DoNotOptimize(screen.FlushCount());
}
BENCHMARK(KeyToScreen);

}  // namespace

BENCHMARK_MAIN();
