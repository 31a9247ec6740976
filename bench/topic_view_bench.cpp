// SPDX-License-Identifier: BSD-2-Clause
// A key in the help window on a page with many cross references: what one
// key costs, from the key to the frame on an 80x25 headless screen (the
// event handled, the whole screen painted), for a page with 3 and with 500
// references. The page is a help file's topic 0 written with the topic
// file's own writer: paragraphs of running text, wrapped at the window's
// width, with a reference every few words. The cost of a key should not
// depend on how many references the page holds.
//
//   HelpKey/Tab/N     Tab: the next reference is selected (round the end)
//   HelpKey/Down/N    Down: the text scrolls a line (round the end)
//   HelpKey/Click/N   a click on the page's middle reference, in view
//   HelpKey/ClickText/N  a click on plain text, in the middle of the page

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "course/context_help_file.h"
#include "course/context_help_window.h"
#include "course/topic_file_test_support.h"
#include "platform/screen/headless_screen.h"
#include "platform/tv/desktop.h"
#include "platform/tv/memory_stream.h"
#include "platform/tv/program.h"

namespace {

class BenchApp : public TApplication {
 public:
  explicit BenchApp(textscreen::HeadlessScreen& s) : TApplication(s) { InitProgram(); }
};

// Topic 0: 500 entries in paragraphs of ten, wrapped text, of which
// `references` (spread evenly) are cross references to topic 1; so that the
// pages with 3 and with 500 references hold the same text. Topic 1 is one
// line.
constexpr int kEntries = 500;

std::vector<topic_test::Topic> HelpWithReferences(int references) {
  std::vector<topic_test::Paragraph> paragraphs;
  std::string text;
  const int every = kEntries / references;
  for (int i = 1; i <= kEntries; ++i) {
    const std::string entry = "entry " + std::to_string(i);
    const bool reference = (i - 1) % every == every / 2 && (i - 1) / every < references;
    text += "see the " + (reference ? "{" + entry + ":1}" : entry) + " and ";
    if (i % 10 == 0) {
      paragraphs.push_back({1, text + "more.\r"});
      text.clear();
    }
  }
  return {{0, paragraphs}, {1, {{0, "Topic one\r"}}}};
}

enum Action { kTab, kDown, kClick, kClickText };

void HelpKey(benchmark::State& state, Action action) {
  const int references = static_cast<int>(state.range(0));
  textscreen::HeadlessScreen screen;
  BenchApp app(screen);
  auto reader = std::make_unique<TContextHelpFile>(
      std::make_unique<TMemoryStream>(topic_test::TopicFileBytes(HelpWithReferences(references))));
  auto* window = new TContextHelpWindow(std::move(reader), 0);
  TProgram::DeskTop->Insert(window);
  TContextHelpView* view = window->Viewer;
  app.UpdateScreen();
  if (view->Topic->CrossRefCount() != references) {
    state.SkipWithError("the page does not hold its references");
    return;
  }
  // The reference in the middle of the page, on the view's top row.
  const TCrossRefPlace half = view->Topic->CrossRefAt(static_cast<std::int16_t>((references + 1) / 2));
  if (action == kClick || action == kClickText) view->ScrollTo(0, half.Line - 1);
  const TPoint middle = view->MakeGlobal({half.Column, 0});
  // A word of plain text on the row below it.
  const TPoint text = view->MakeGlobal({1, 1});
  const int lastTop = view->Topic->LineCount() - view->Size.Y;
  for (auto _ : state) {
    switch (action) {
      case kTab: screen.PushKey(kbTab); break;
      case kDown:
        if (view->Delta.Y >= lastTop) view->ScrollTo(0, 0);
        screen.PushKey(kbDown);
        break;
      case kClick: screen.PushClick({middle.X, middle.Y}); break;
      case kClickText: screen.PushClick({text.X, text.Y}); break;
    }
    while (screen.PendingInput() > 0) {
      TEvent e;
      app.GetEvent(e);
      app.HandleEvent(e);
    }
    app.UpdateScreen();
  }
  state.SetLabel(std::to_string(references) + " references, " + std::to_string(view->Topic->LineCount()) + " lines");
  Destroy(window);
}
BENCHMARK_CAPTURE(HelpKey, Tab, kTab)->Arg(3)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HelpKey, Down, kDown)->Arg(3)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HelpKey, Click, kClick)->Arg(3)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HelpKey, ClickText, kClickText)->Arg(3)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
