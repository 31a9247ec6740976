// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Fixtures of the exam window tests: question files made in memory, a
// scratch current directory to put them in, and helpers that run the
// event loop on a headless screen and look at a modal box while it waits.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "exam/question.h"
#include "platform/screen/headless_screen.h"
#include "platform/tv/stream_test_support.h"

namespace exam_test {

using Bytes = std::vector<std::uint8_t>;

// The right answer of the fixture question at `position`: A, B, C, D, A, ...
inline int RightChoice(int position) { return position % 4 + 1; }
// A wrong one.
inline int WrongChoice(int position) { return RightChoice(position) % 4 + 1; }

// The fixture question at `position`: "Question 7 text" / "More of 7" /
// "Answer A of 7" ... / its right choice as a digit.
inline TQuestion FixtureQuestion(int position) {
  TQuestion q;
  const std::string n = std::to_string(position + 1);
  q.QuestionText = "Question " + n + " text";
  q.QuestionMore = "More of " + n;
  q.AnswerA = "Answer A of " + n;
  q.AnswerB = "Answer B of " + n;
  q.AnswerC = "Answer C of " + n;
  q.AnswerD = "Answer D of " + n;
  q.CorrectAnswer = std::string(1, static_cast<char>('0' + RightChoice(position)));
  return q;
}

inline void AppendString(Bytes& b, const std::string& s) {
  b.push_back(static_cast<std::uint8_t>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

inline void AppendQuestion(Bytes& b, const TQuestion& q) {
  b.insert(b.end(), {0x65, 0x05});  // type 1381
  for (int f = 0; f < TQuestion::FieldCount; ++f)
    AppendString(b, ScrambleField(q[static_cast<TQuestion::Field>(f)], TQuestion::Keys[static_cast<std::size_t>(f)]));
}

// A question file (collection type 50) of `count` fixture questions.
inline Bytes QuestionFile(int count) {
  Bytes b = {0x32, 0x00, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
             static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8), 0x00, 0x00};
  for (int i = 0; i < count; ++i) AppendQuestion(b, FixtureQuestion(i));
  return b;
}

// A draw for SetQuestionDrawForTesting: `first`, then the positions after
// it in turn (the draw takes them modulo the count).
inline std::function<int(int)> DrawFrom(int first) {
  return [n = first](int) mutable { return n++; };
}

// Changes into a scratch directory for the test and back afterwards.
class ScratchCurrentDir {
 public:
  ScratchCurrentDir() {
    char* cwd = getcwd(nullptr, 0);
    old_ = cwd;
    std::free(cwd);
    EXPECT_EQ(chdir(dir_.Path("").c_str()), 0);
  }
  ~ScratchCurrentDir() { EXPECT_EQ(chdir(old_.c_str()), 0); }
  void Write(const std::string& name, const Bytes& bytes) const { dir_.WriteFile(name, bytes); }

 private:
  ScratchDir dir_;
  std::string old_;
};

// Scripted input for a program on `screen`: WhenWaiting runs an action the
// next time the program waits with the script used up (to look at a modal
// box and answer it); a loop that keeps waiting gets Esc and Alt-X, and
// one that never ends fails the test.
class Script {
 public:
  explicit Script(textscreen::HeadlessScreen& screen) : screen_(screen) {
    screen_.OnInputExhausted([this] {
      if (!actions_.empty()) {
        auto action = std::move(actions_.front());
        actions_.erase(actions_.begin());
        action();
        return;
      }
      if (++starved_ > 50) {
        ADD_FAILURE() << "the event loop does not end";
        std::abort();
      }
      if (starved_ > 3) {
        screen_.PushKey(kbEsc);
        screen_.PushKey(kbAltX);
      }
    });
  }
  // Actions run one per wait, in the order given.
  void WhenWaiting(std::function<void()> action) { actions_.push_back(std::move(action)); }
  void Reset() { starved_ = 0; }
  bool Pending() const { return !actions_.empty(); }

 private:
  textscreen::HeadlessScreen& screen_;
  std::vector<std::function<void()>> actions_;
  int starved_ = 0;
};

// The cell where `text` (code-page-437 bytes) shows on the screen, or
// {-1, -1}.
inline textscreen::Point Find(const textscreen::HeadlessScreen& screen, const std::string& text) {
  for (int y = 0; y < screen.Shown().GetSize().Rows; ++y) {
    const std::size_t x = screen.RowBytes(y).find(text);
    if (x != std::string::npos) return {static_cast<int>(x), y};
  }
  return {-1, -1};
}

// The words inside the frame of the view on the screen at `bounds`
// (global), its rows joined by single spaces: a message box's text
// wherever its lines were broken.
inline std::string WordsIn(const textscreen::HeadlessScreen& screen, int left, int top, int right, int bottom) {
  std::string words;
  for (int y = top + 1; y < bottom - 1; ++y) {
    std::string row = screen.RowBytes(y).substr(static_cast<std::size_t>(left + 1), static_cast<std::size_t>(right - left - 2));
    const std::size_t first = row.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    row = row.substr(first, row.find_last_not_of(' ') - first + 1);
    words += (words.empty() ? "" : " ") + row;
  }
  return words;
}

inline bool Shows(const textscreen::HeadlessScreen& screen, const std::string& text) {
  return Find(screen, text).Y >= 0;
}

}  // namespace exam_test
