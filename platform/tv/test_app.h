// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// A small application on a headless screen for the framework's tests: a
// desktop, a status line (F10 menu, Alt-X quit, Ctrl-F5 resize) and a log of
// the commands that reach the application.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/headless_screen.h"
#include "platform/tv/program.h"
#include "platform/tv/status_line.h"

class TestApp : public TApplication {
 public:
  explicit TestApp(textscreen::HeadlessScreen& s) : TApplication(s) { InitProgram(); }

  // Context 1 (dragging) has no definition, so the line is empty then.
  void InitStatusLine() override {
    TRect r = GetExtent();
    r.A.Y = r.B.Y - 1;
    auto keys = [] {
      return NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
             NewStatusKey("", kbF10, cmMenu,
             NewStatusKey("", kbCtrlF5, cmResize, nullptr)));
    };
    StatusLine = new TStatusLine(r, NewStatusDef(0, 0, keys(), NewStatusDef(2, 0xFFFF, keys(), nullptr)));
  }

  void HandleEvent(TEvent& event) override {
    if (event.What == evCommand) Commands.push_back(event.Command);
    TApplication::HandleEvent(event);
  }

  std::vector<std::uint16_t> Commands;
};

class AppTest : public ::testing::Test {
 protected:
  AppTest() : app(screen) {
    // A test that runs a loop ends it once its script is used up: Esc ends
    // a modal dialog, Alt-X the application. A loop that never ends fails.
    screen.OnInputExhausted([this] {
      if (++starved_ < 3) return;
      if (++pushes_ > 50) {
        ADD_FAILURE() << "the event loop does not end";
        std::abort();
      }
      screen.PushKey(kbEsc);
      screen.PushKey(kbAltX);
    });
  }
  void Paint() { app.UpdateScreen(); }
  std::string Row(int y) { return screen.RowText(y); }
  // Runs the application's loop until the script is used up.
  void RunScript() {
    starved_ = 0;
    pushes_ = 0;
    app.Run();
  }

  textscreen::HeadlessScreen screen;
  TestApp app;

 private:
  int starved_ = 0;
  int pushes_ = 0;
};
