// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// What the tests of the whole program share: a scratch current directory
// for the data files, running the scripted input through the application
// on the headless screen, and a fixture of the program at 80x25.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/tutor_app.h"
#include "exam/exam_registration.h"
#include "exam/exam_test_support.h"
#include "exam/question_draw.h"
#include "platform/screen/headless_screen.h"

namespace app_test {

// No test writes a study record into the tester's home: the application
// records only into the record a test gives it, and the environment that
// would choose one turns it off and points nowhere.
inline const bool NoRecordFromTheEnvironment = [] {
  ::setenv("TAMSO_RECORD", "off", 1);
  ::setenv("XDG_STATE_HOME", "/nonexistent/tamso-tests/state-home", 1);
  return true;
}();

// A fresh directory made current for one test; the old one comes back and
// the scratch one is removed when it goes.
class ScratchCurrentDir {
 public:
  ScratchCurrentDir() {
    char pattern[] = "/tmp/tamso-app-XXXXXX";
    path_ = mkdtemp(pattern);
    char* cwd = getcwd(nullptr, 0);
    old_ = cwd;
    std::free(cwd);
    EXPECT_EQ(chdir(path_.c_str()), 0);
  }
  ~ScratchCurrentDir() {
    EXPECT_EQ(chdir(old_.c_str()), 0);
    EXPECT_EQ(std::system(("rm -rf '" + path_ + "'").c_str()), 0);
  }
  ScratchCurrentDir(const ScratchCurrentDir&) = delete;
  ScratchCurrentDir& operator=(const ScratchCurrentDir&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_, old_;
};

inline void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Handles the events scripted so far, and one round more for what the last
// of them queued, then lets the program be idle and paints.
inline void Step(TTutorApp& app, textscreen::HeadlessScreen& screen) {
  for (bool more = true; more;) {
    more = screen.PendingInput() > 0;
    TEvent e;
    app.GetEvent(e);
    app.HandleEvent(e);
  }
  app.Idle();
  app.UpdateScreen();
}

// An event that carries `command`.
inline TEvent CommandEvent(std::uint16_t command) {
  TEvent e;
  e.What = evCommand;
  e.Command = command;
  return e;
}

// What the headless screen does when a test's script runs dry: a look-in
// registered with WhenWaiting runs once (at a modal box, say); otherwise,
// after a few idle waits, the keys that end the loops are typed, and a loop
// that still does not end fails the test.
class ScriptEnd {
 public:
  ScriptEnd(textscreen::HeadlessScreen& screen, std::vector<std::uint16_t> endKeys)
      : screen_(screen), endKeys_(std::move(endKeys)) {
    screen_.OnInputExhausted([this] { Starved(); });
  }
  ~ScriptEnd() { screen_.OnInputExhausted(nullptr); }
  ScriptEnd(const ScriptEnd&) = delete;
  ScriptEnd& operator=(const ScriptEnd&) = delete;

  void WhenWaiting(std::function<void()> action) { whenWaiting_ = std::move(action); }
  // A new script starts: the count of idle waits begins again.
  void Reset() { starved_ = 0; }

 private:
  void Starved() {
    if (whenWaiting_) {
      auto action = std::move(whenWaiting_);
      whenWaiting_ = nullptr;
      action();
      return;
    }
    if (++starved_ > 50) {
      ADD_FAILURE() << "the event loop does not end";
      std::abort();
    }
    if (starved_ > 3)
      for (std::uint16_t key : endKeys_) screen_.PushKey(key);
  }

  textscreen::HeadlessScreen& screen_;
  std::vector<std::uint16_t> endKeys_;
  std::function<void()> whenWaiting_;
  int starved_ = 0;
};

// Whether `text` stands anywhere on the screen last shown.
inline bool Shows(const textscreen::HeadlessScreen& screen, const std::string& text) {
  for (int y = 0; y < screen.Shown().GetSize().Rows; ++y)
    if (screen.RowText(y).find(text) != std::string::npos) return true;
  return false;
}

// The program on an 80x25 headless screen in a scratch current directory,
// driven by a script: a test writes its data files, starts the program and
// then presses keys and gives commands, each handled to the end.
class RunningApp : public ::testing::Test {
 protected:
  RunningApp() { RegisterExamTypes(); }  // as the program's start does
  ~RunningApp() override {
    app.reset();
    SetQuestionDrawForTesting({});
  }

  // Starts the program (on `record`, if any) and closes the message that
  // there is no help file, which the help that opens at start shows.
  void Start(record::StudyRecord* record = nullptr) {
    app = std::make_unique<TTutorApp>(screen, std::vector<std::string>{}, record);
    Press(kbEnter);
  }
  void Step() {
    script.Reset();
    app_test::Step(*app, screen);
  }
  void Command(std::uint16_t command) {
    app->PutEvent(CommandEvent(command));
    Step();
  }
  void Press(std::uint16_t key) {
    screen.PushKey(key);
    Step();
  }
  // Shows the screen as it is now, inside a modal loop.
  void Paint() {
    app->Idle();
    app->UpdateScreen();
  }
  TView* Current() const { return TProgram::DeskTop->Current; }
  std::string StatusLine() const { return screen.RowBytes(screen.Shown().GetSize().Rows - 1); }
  // The key that picks answer `choice` (1 to 4).
  static std::uint16_t Key(int choice) { return static_cast<std::uint16_t>('a' + choice - 1); }

  exam_test::ScratchCurrentDir dir;  // first made, last gone
  textscreen::HeadlessScreen screen;
  exam_test::Script script{screen};
  std::unique_ptr<TTutorApp> app;
};

}  // namespace app_test
