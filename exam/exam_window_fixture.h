// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The fixture of the exam window tests: a framework application on a
// headless screen, run in a scratch current directory where the tests put
// their question files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exam/exam_launch.h"
#include "exam/exam_registration.h"
#include "exam/exam_test_support.h"
#include "exam/question_draw.h"
#include "exam/question_file.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/test_app.h"

namespace exam_test {

class ExamWindowTest : public ::testing::Test {
 protected:
  ExamWindowTest() : app(screen), script(screen) {
    RegisterObjects();
    RegisterExamTypes();
  }
  ~ExamWindowTest() override {
    SetQuestionDrawForTesting({});
    ReleaseQuestions();
  }

  // Writes a fixture file of `count` questions and opens the exam on it
  // as the application does.
  template <class Window>
  Window* OpenExam(const std::string& base, int count, const std::string& title, std::uint16_t helpCtx) {
    dir.Write(base + ".stm", QuestionFile(count));
    auto* w = new Window(TRect(5, 5, 10, 10), title, base);
    EXPECT_EQ(w->LoadFailure(), "");
    EXPECT_TRUE(OpenExamWindow(w, helpCtx));
    Step();
    return w;
  }
  bool IsOpen(const TView* w) const {
    for (TView* v : TProgram::DeskTop->Subviews())
      if (v == w) return true;
    return false;
  }
  // Handles the scripted input and what it queues, then paints.
  void Step() {
    script.Reset();
    for (bool more = true; more;) {
      more = screen.PendingInput() > 0;
      TEvent e;
      app.GetEvent(e);
      app.HandleEvent(e);
    }
    app.Idle();
    app.UpdateScreen();
  }
  void Command(std::uint16_t command) {
    TEvent e;
    e.What = evCommand;
    e.Command = command;
    app.PutEvent(e);
    Step();
  }
  // The letter key of a choice 1 to 4.
  static std::uint16_t Key(int choice) { return static_cast<std::uint16_t>('a' + choice - 1); }
  // `rows` lines of the modal box now running, `width` cells from (x, y)
  // inside it, trailing blanks dropped.
  std::vector<std::string> BoxLines(int x, int y, int width, int rows) {
    app.UpdateScreen();
    const TPoint at = TProgram::DeskTop->Current->MakeGlobal({x, y});
    std::vector<std::string> lines;
    for (int r = 0; r < rows; ++r) {
      std::string line =
          screen.RowBytes(at.Y + r).substr(static_cast<std::size_t>(at.X), static_cast<std::size_t>(width));
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
    return lines;
  }
  std::string Rows() const {
    std::string all;
    for (int y = 0; y < 25; ++y) all += screen.RowBytes(y) + "\n";
    return all;
  }

  ScratchCurrentDir dir;
  textscreen::HeadlessScreen screen;
  TestApp app;
  Script script;
};

}  // namespace exam_test
