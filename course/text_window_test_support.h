// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The fixture of the text window tests: a small application on a headless
// screen whose palette maps entry i to the attribute i, so that a cell's
// attribute names the palette entry that coloured it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "course/topic_file_test_support.h"
#include "platform/tv/memory_stream.h"
#include "platform/tv/test_app.h"

class TextWindowApp : public TestApp {
 public:
  using TestApp::TestApp;
  static constexpr int Entries = 79;
  const TPalette* GetPalette() const override {
    static const TPalette palette = [] {
      std::string entries;
      for (int i = 1; i <= Entries; ++i) entries.push_back(static_cast<char>(i));
      return TPalette(entries);
    }();
    return &palette;
  }
};

class TextWindowTest : public ::testing::Test {
 protected:
  TextWindowTest() : app(screen) {}

  template <typename Reader>
  static std::unique_ptr<Reader> Open(const std::vector<topic_test::Topic>& topics) {
    return std::make_unique<Reader>(std::make_unique<TMemoryStream>(topic_test::TopicFileBytes(topics)));
  }

  // Handles what is scripted, and what that queued, then paints.
  void Step() {
    for (bool more = true; more;) {
      more = screen.PendingInput() > 0;
      TEvent e;
      app.GetEvent(e);
      app.HandleEvent(e);
    }
    app.UpdateScreen();
  }
  void Key(std::uint16_t key) {
    screen.PushKey(key);
    Step();
  }
  void Command(std::uint16_t command) {
    TEvent e;
    e.What = evCommand;
    e.Command = command;
    app.HandleEvent(e);
    Step();
  }
  // Row `row` of a view as the screen shows it, code-page-437 bytes.
  std::string ViewRow(const TView* v, int row) {
    TPoint at = v->MakeGlobal({0, row});
    return screen.RowBytes(at.Y).substr(static_cast<std::size_t>(at.X), static_cast<std::size_t>(v->Size.X));
  }
  std::uint8_t ViewAttr(const TView* v, int x, int y) {
    TPoint at = v->MakeGlobal({x, y});
    return screen.AttrAt(at.X, at.Y);
  }
  int Beeps() { return static_cast<int>(screen.Recorder().Tones().size()); }

  textscreen::HeadlessScreen screen;
  TextWindowApp app;
};
