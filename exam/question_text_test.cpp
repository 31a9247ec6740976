// SPDX-License-Identifier: BSD-2-Clause
// The exam text pane: how it draws its lines in its two colours, and that
// a click anywhere on it reports its number to the whole program.
#include "exam/question_text.h"

#include <gtest/gtest.h>

#include "exam/exam_commands.h"
#include "exam/exam_window.h"
#include "platform/tv/test_app.h"

namespace {

constexpr std::uint8_t kNormal = 0x1F, kHighlighted = 0x1E;

// The pane inside an exam window, for the exam palette; a view behind it
// takes note of every answer broadcast.
class QuestionTextTest : public AppTest {
 protected:
  QuestionTextTest() {
    window = new TExamWindow("w");
    pane = new TQuestionText(TRect(2, 2, 12, 5), "", 42);
    window->Insert(pane);
    TProgram::DeskTop->Insert(window);
  }
  std::string Row(int y, int x = 2, int w = 10) { return screen.RowBytes(y).substr(static_cast<std::size_t>(x), static_cast<std::size_t>(w)); }

  TExamWindow* window;
  TQuestionText* pane;
};

TEST_F(QuestionTextTest, DrawsTheWrappedLinesInTheNormalOrHighlightColour) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> rows;  // the pane's three rows of 10 cells
  } cases[] = {
      {"empty", "", {"          ", "          ", "          "}},
      {"broken at spaces", "Is it real property", {"Is it     ", "real      ", "property  "}},
      {"a word longer than the pane, cut one short", "abcdefghijklmn", {"abcdefghi ", "jklmn     ", "          "}},
      {"a final carriage return dropped", "abc\rdefghij\r", {"abc       ", "defghij   ", "          "}},
      {"more than the pane shows", "a b c d e f g h i j k l m n o p q r s t", {"a b c d e ", "f g h i j ", "k l m n o "}},
      {"code bytes drawn as they are", std::string("\x01\x1B[2J\x07", 6), {std::string("\x01\x1B[2J\x07    ", 10), "          ", "          "}},
  };
  for (bool lit : {false, true}) {
    for (const auto& c : cases) {
      pane->SetText(c.text);
      pane->SetHighlight(lit);
      pane->DrawView();
      Paint();
      for (int y = 0; y < 3; ++y) EXPECT_EQ(Row(3 + y), c.rows[static_cast<std::size_t>(y)]) << c.what << " row " << y;
    }
  }
  // Only the characters take the highlight; the rest of the row stays normal.
  pane->SetText("abc");
  pane->SetHighlight(true);
  pane->DrawView();
  Paint();
  EXPECT_EQ(screen.AttrAt(2, 3), kHighlighted);
  EXPECT_EQ(screen.AttrAt(4, 3), kHighlighted);
  EXPECT_EQ(screen.AttrAt(5, 3), kNormal);
  EXPECT_EQ(screen.AttrAt(2, 4), kNormal);
  pane->SetHighlight(false);
  pane->DrawView();
  Paint();
  EXPECT_EQ(screen.AttrAt(2, 3), kNormal);
}

TEST_F(QuestionTextTest, AClickBroadcastsItsNumberAndNeverTakesTheFocus) {
  struct Listener : TView {
    Listener() : TView(TRect(0, 0, 1, 1)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
      if (e.What == evBroadcast && e.Command == cmAnswerChosen) heard.push_back(*static_cast<std::int16_t*>(e.InfoPtr));
    }
    std::vector<int> heard;
  };
  auto* listener = new Listener;
  TProgram::DeskTop->Insert(listener);
  for (TPoint at : {TPoint{2, 3}, TPoint{11, 5}}) {  // both corners of the pane
    screen.PushClick({at.X, at.Y});
    RunScript();
  }
  EXPECT_EQ(listener->heard, (std::vector<int>{42, 42}));
  EXPECT_FALSE(pane->GetState(sfSelected));
  EXPECT_EQ(window->Current, nullptr);
}

}  // namespace
