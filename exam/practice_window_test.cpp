// SPDX-License-Identifier: BSD-2-Clause
// The practice exam window on a headless screen: its layout, every way of
// choosing, judging with tones and boxes, the draw, the score, the math
// exam's help contexts, and closing.
#include "exam/practice_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/commands.h"
#include "course/topic_file_test_support.h"
#include "exam/exam_commands.h"
#include "exam/exam_review.h"
#include "exam/exam_window_fixture.h"
#include "platform/os/file_search.h"

namespace {

using exam_test::Find;
using exam_test::RightChoice;
using exam_test::Shows;
using exam_test::WrongChoice;
using textscreen::Tone;

// Attributes of the standard colour palette that the exam palette maps to.
constexpr std::uint8_t kNormalText = 0x1F, kHighlightedText = 0x1E;

class PracticeWindowTest : public exam_test::ExamWindowTest {
 protected:
  // Opens a practice exam on a fixture file of `count` questions.
  TPracticeWindow* Open(const std::string& base = "law", int count = 20) {
    return OpenExam<TPracticeWindow>(base, count, base == "math" ? "Math Practice Questions" : "Practice",
                                     hcPracticeExam);
  }
  // Answers the question on screen by key, and the box by Enter.
  void Answer(int choice) {
    screen.PushKey(Key(choice));
    screen.PushKey(kbEnter);
    screen.PushKey(kbEnter);
    Step();
  }
};

TEST_F(PracticeWindowTest, LayoutCellForCell) {
  SetQuestionDrawForTesting(exam_test::DrawFrom(2));
  auto* w = Open();
  ASSERT_EQ(w->Position, 2);
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));  // the bounds given are not used
  struct Cell {
    int x, y;  // on the screen: the window stands one row below the top
    std::string text;
    std::uint8_t attr;  // of the text's first cell; 0: not looked at
  };
  const Cell cells[] = {
      {1, 2, "Question:  1       ", kNormalText},
      {3, 4, "Question 3 text", kHighlightedText},
      {3 + 15, 4, " ", kNormalText},  // the rest of a highlighted row keeps the normal colour
      {3, 8, "More of 3", kHighlightedText},
      {12, 12, "Answer A of 3", kNormalText},
      {12, 15, "Answer B of 3", kNormalText},
      {12, 18, "Answer C of 3", kNormalText},
      {12, 21, "Answer D of 3", kNormalText},
      {2, 12, "   A  ", 0},
      {2, 15, "   B  ", 0},
      {2, 18, "   C  ", 0},
      {2, 21, "   D  ", 0},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(screen.RowBytes(c.y).substr(static_cast<std::size_t>(c.x), c.text.size()), c.text) << c.text;
    if (c.attr) {
      EXPECT_EQ(screen.AttrAt(c.x, c.y), c.attr) << c.text;
    }
  }
  EXPECT_EQ(Find(screen, " Practice ").Y, 1);
  EXPECT_EQ(screen.RowBytes(23)[0], '\xC8');  // the frame's bottom corner: the window fills the desktop
  // The panes and buttons never take the focus.
  EXPECT_EQ(w->Current, nullptr);
}

TEST_F(PracticeWindowTest, ChoiceAfterKeysAndButtons) {
  auto key = [](std::uint16_t code) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = code;
    return e;
  };
  auto command = [](std::uint16_t c) {
    TEvent e;
    e.What = evCommand;
    e.Command = c;
    return e;
  };
  struct Case {
    const char* what;
    TEvent event;
    std::int16_t from;
    int to;  // -1: no choice made
  };
  const Case cases[] = {
      {"Down from none", key(kbDown), kNoChoice, 1},
      {"Tab from none", key(kbTab), kNoChoice, 1},
      {"Up from none", key(kbUp), kNoChoice, 4},
      {"Shift+Tab from none", key(kbShiftTab), kNoChoice, 4},
      {"Down from A", key(kbDown), 1, 2},
      {"Down from D wraps", key(kbDown), 4, 1},
      {"Tab from C", key(kbTab), 3, 4},
      {"Up from A wraps", key(kbUp), 1, 4},
      {"Shift+Tab from B", key(kbShiftTab), 2, 1},
      {"Down after a click on the question", key(kbDown), kQuestionPane1Number, 1},
      {"Up after a click on the number line", key(kbUp), kNumberPaneNumber, 4},
      {"a", key('a'), kNoChoice, 1},
      {"B", key('B'), 1, 2},
      {"c", key('c'), 1, 3},
      {"D", key('D'), 1, 4},
      {"e chooses nothing", key('e'), 1, -1},
      {"Enter chooses nothing", key(kbEnter), 1, -1},
      {"Alt+A chooses nothing", key(kbAltA), 1, -1},
      {"button A", command(cmAnswerA), 3, 1},
      {"button D", command(cmAnswerD), 1, 4},
      {"another command", command(cmNextItem), 1, -1},
  };
  for (const Case& c : cases) {
    const auto got = TExamWindow::ChoiceAfter(c.event, c.from);
    if (c.to < 0) {
      EXPECT_FALSE(got.has_value()) << c.what;
    } else {
      ASSERT_TRUE(got.has_value()) << c.what;
      EXPECT_EQ(*got, c.to) << c.what;
    }
  }
}

TEST_F(PracticeWindowTest, EveryWayOfChoosingHighlightsWithTheClick) {
  SetQuestionDrawForTesting(exam_test::DrawFrom(0));
  auto* w = Open();
  struct Step_ {
    const char* what;
    std::function<void()> input;
    std::int16_t choice;
  };
  const Step_ steps[] = {
      {"Down from none", [&] { screen.PushKey(kbDown); }, 1},
      {"Up from A", [&] { screen.PushKey(kbUp); }, 4},
      {"C", [&] { screen.PushKey('C'); }, 3},
      {"the same again", [&] { screen.PushKey('c'); }, 3},
      {"Tab", [&] { screen.PushKey(kbTab); }, 4},
      {"Shift+Tab", [&] { screen.PushKey(kbShiftTab); }, 3},
      {"click on button B", [&] { screen.PushClick({5, 15}); }, 2},
      {"click on the text of answer D", [&] { screen.PushClick({30, 21}); }, 4},
      {"click on the second row of answer A", [&] { screen.PushClick({70, 13}); }, 1},
      {"click on the question", [&] { screen.PushClick({10, 4}); }, kQuestionPane1Number},
      {"click on its continuation", [&] { screen.PushClick({10, 9}); }, kQuestionPane2Number},
      {"click on the number line", [&] { screen.PushClick({2, 2}); }, kNumberPaneNumber},
  };
  for (const Step_& s : steps) {
    screen.Recorder().Clear();
    s.input();
    Step();
    EXPECT_EQ(w->Choice, s.choice) << s.what;
    ASSERT_EQ(screen.Recorder().Tones().size(), 1u) << s.what;
    EXPECT_EQ(screen.Recorder().Tones()[0].Hz, 200) << s.what;
    EXPECT_EQ(screen.Recorder().Tones()[0].DurationMs, 10) << s.what;
    for (int i = 0; i < 4; ++i) {
      const bool lit = i + 1 == s.choice;
      EXPECT_EQ(w->AnswerPanes[static_cast<std::size_t>(i)]->Highlighted, lit) << s.what << " pane " << i;
      EXPECT_EQ(screen.AttrAt(12, 12 + 3 * i), lit ? kHighlightedText : kNormalText) << s.what << " pane " << i;
    }
  }
  EXPECT_EQ(w->QuestionNo, 1);  // choosing judges nothing
}

TEST_F(PracticeWindowTest, EnterWithoutAChoiceDoesNothing) {
  auto* w = Open();
  const std::int16_t position = w->Position;
  screen.PushKey(kbEnter);
  Step();
  TEvent next;
  next.What = evCommand;
  next.Command = cmNextItem;
  w->HandleEvent(next);
  EXPECT_EQ(next.What, evNothing);  // marked handled
  Step();
  EXPECT_EQ(w->QuestionNo, 1);
  EXPECT_EQ(w->Position, position);
  EXPECT_TRUE(screen.Recorder().Tones().empty());
  EXPECT_FALSE(Shows(screen, "Correct"));
}

TEST_F(PracticeWindowTest, AClickOnTheQuestionThenEnterIsWrongAndNamesTheRightLetter) {
  SetQuestionDrawForTesting(exam_test::DrawFrom(2));  // the right answer is C
  auto* w = Open();
  screen.PushClick({10, 4});
  screen.PushKey(kbEnter);
  std::vector<std::string> box;
  bool titled = false;
  script.WhenWaiting([&] {
    box = BoxLines(2, 2, 26, 3);
    titled = Shows(screen, " Incorrect ");
    screen.PushKey(kbEnter);
  });
  Step();
  EXPECT_TRUE(titled);
  EXPECT_EQ(box, (std::vector<std::string>{"   That Is Incorrect", "The correct answer is C.", ""})) << Rows();
  EXPECT_EQ(w->QuestionNo, 2);
  EXPECT_EQ(w->NumCorrect, 0);
}

TEST_F(PracticeWindowTest, TonesOfAChoiceARightAndAWrongAnswerAndTheSweep) {
  SetQuestionDrawForTesting(exam_test::DrawFrom(0));
  auto* w = Open();
  // Right: the choice's click, then the two tones, all before the box shows.
  std::vector<Tone> beforeBox;
  bool boxShown = false;
  script.WhenWaiting([&] {
    beforeBox = screen.Recorder().Tones();
    app.UpdateScreen();
    boxShown = Shows(screen, "That Is Correct");
    screen.PushKey(kbEnter);
  });
  screen.PushKey(Key(RightChoice(w->Position)));
  screen.PushKey(kbEnter);
  Step();
  ASSERT_TRUE(boxShown);
  auto shape = [](const std::vector<Tone>& tones) {
    std::vector<std::pair<int, std::int64_t>> out;
    for (const Tone& t : tones) out.emplace_back(t.Hz, t.DurationMs);
    return out;
  };
  using Shape = std::vector<std::pair<int, std::int64_t>>;
  EXPECT_EQ(shape(beforeBox), (Shape{{200, 10}, {660, 100}, {1200, 200}}));

  screen.Recorder().Clear();
  script.WhenWaiting([&] {
    beforeBox = screen.Recorder().Tones();
    screen.PushKey(kbEnter);
  });
  screen.PushKey(Key(WrongChoice(w->Position)));
  screen.PushKey(kbEnter);
  Step();
  EXPECT_EQ(shape(beforeBox), (Shape{{200, 10}, {262, 100}, {162, 300}}));

  for (int q = 3; q < 20; ++q) Answer(WrongChoice(w->Position));
  // The last answer's box closed; the sweep plays before the score shows.
  screen.Recorder().Clear();
  bool scoreShown = false;
  script.WhenWaiting([&] {
    beforeBox = screen.Recorder().Tones();
    app.UpdateScreen();
    scoreShown = Shows(screen, "That is all");
    screen.PushKey(kbEnter);
  });
  Answer(WrongChoice(w->Position));
  ASSERT_TRUE(scoreShown);
  Shape sweep = {{200, 10}, {262, 100}, {162, 300}};
  for (int hz = 440; hz <= 1000; ++hz) sweep.emplace_back(hz, 1);
  EXPECT_EQ(shape(beforeBox), sweep);
}

// Where tones cannot reach the person, the bell stands in for these
// marks: the wrong answer and the end of the exam, never a click or a right answer.
TEST_F(PracticeWindowTest, OnlyAWrongAnswerAndTheEndAskForAttention) {
  SetQuestionDrawForTesting(exam_test::DrawFrom(0));
  auto* w = Open();
  std::size_t beforeBox = 0;
  auto countAtTheBox = [&] {
    script.WhenWaiting([&] {
      beforeBox = screen.Recorder().Attentions().size();
      screen.PushKey(kbEnter);
    });
  };
  countAtTheBox();
  screen.Recorder().Clear();
  screen.PushKey(Key(RightChoice(w->Position)));
  screen.PushKey(kbEnter);
  Step();
  EXPECT_EQ(beforeBox, 0u) << "a choice and a right answer";

  countAtTheBox();
  screen.Recorder().Clear();
  screen.PushKey(Key(WrongChoice(w->Position)));
  screen.PushKey(kbEnter);
  Step();
  EXPECT_EQ(beforeBox, 1u) << "a wrong answer";

  for (int q = 3; q < 20; ++q) Answer(RightChoice(w->Position));
  screen.Recorder().Clear();
  Answer(RightChoice(w->Position));
  EXPECT_EQ(screen.Recorder().Attentions().size(), 1u) << "the end of the exam";
}

TEST_F(PracticeWindowTest, NoQuestionComesTwiceAndTheNumberLineCountsToTwenty) {
  struct Draw {
    const char* what;
    std::function<int(int)> draw;  // empty: the seeded generator
    int count;
  };
  const Draw draws[] = {
      {"the seeded generator, 20 questions", {}, 20},
      {"the seeded generator, 100 questions", {}, 100},
      {"a draw that repeats every position three times", [n = 0](int) mutable { return n++ / 3; }, 20},
      {"a draw that always offers the drawn ones first", [n = 0](int count) mutable { return (n++ * 7) % count; }, 23},
  };
  for (const Draw& d : draws) {
    SetQuestionDrawForTesting(d.draw);
    auto* w = Open("law", d.count);
    std::set<int> seen;
    for (int q = 1; q <= 20; ++q) {
      const std::string expected = std::string("Question: ") + (q < 10 ? " " : "") + std::to_string(q);
      EXPECT_EQ(screen.RowBytes(2).substr(1, expected.size()), expected) << d.what;
      EXPECT_EQ(w->QuestionNo, q) << d.what;
      EXPECT_TRUE(seen.insert(w->Position).second) << d.what << ": position " << w->Position << " again";
      EXPECT_LT(w->Position, d.count);
      if (q == 20) script.WhenWaiting([&] { screen.PushKey(kbEnter); });
      Answer(RightChoice(w->Position));
    }
    EXPECT_FALSE(IsOpen(w)) << d.what;
    EXPECT_EQ(seen.size(), 20u);
  }
}

TEST_F(PracticeWindowTest, ANewExamCanDrawEveryQuestionAgain) {
  SetQuestionDrawForTesting(exam_test::DrawFrom(0));
  auto* w = Open("law", 20);
  for (int q = 1; q <= 5; ++q) Answer(1);
  Destroy(w);
  SetQuestionDrawForTesting(exam_test::DrawFrom(3));  // drawn in the first exam
  w = Open("law", 20);
  EXPECT_EQ(w->Position, 3);
  int available = 0;
  for (std::uint8_t n : NotDrawn) available += n;
  EXPECT_EQ(available, 99);
}

TEST_F(PracticeWindowTest, TheScoreBoxCountsAndRemarks) {
  struct Case {
    int right;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {18, {"Number Correct:  18", "Number Wrong:     2", "Score:           90 %", "Execellent"}},
      {14, {"Number Correct:  14", "Number Wrong:     6", "Score:           70 %", ""}},
      {13, {"Number Correct:  13", "Number Wrong:     7", "Score:           65 %", "More Study Needed"}},
      {0, {"Number Correct:   0", "Number Wrong:    20", "Score:            0 %", "More Study Needed"}},
  };
  for (const Case& c : cases) {
    SetQuestionDrawForTesting({});
    auto* w = Open();
    for (int q = 1; q < 20; ++q) Answer(q <= c.right ? RightChoice(w->Position) : WrongChoice(w->Position));
    std::vector<std::string> lines;
    script.WhenWaiting([&] {
      lines = BoxLines(2, 2, 26, 4);
      EXPECT_TRUE(Shows(screen, " That is all "));
      screen.PushKey(kbEnter);
    });
    Answer(20 <= c.right ? RightChoice(w->Position) : WrongChoice(w->Position));
    EXPECT_EQ(lines, c.lines) << c.right;
    EXPECT_FALSE(IsOpen(w));
  }
}

TEST_F(PracticeWindowTest, JudgementBoxesCarryTheirHelpContexts) {
  struct Case {
    const char* base;
    bool right;
    std::uint16_t context;  // with the question at position 5
  };
  const Case cases[] = {
      {"law", true, hcCorrect},
      {"law", false, hcIncorrect},
      {"finance", true, hcCorrect},
      {"math", true, 37 + 5},
      {"math", false, 37 + 5},
  };
  for (const Case& c : cases) {
    SetQuestionDrawForTesting(exam_test::DrawFrom(5));
    auto* w = Open(c.base);
    std::uint16_t seen = 0, appContext = 0;
    script.WhenWaiting([&] {
      seen = TProgram::DeskTop->Current->HelpCtx;
      appContext = app.GetHelpCtx();
      screen.PushKey(kbEsc);  // Esc ends the box like its button
    });
    screen.PushKey(Key(c.right ? RightChoice(5) : WrongChoice(5)));
    screen.PushKey(kbEnter);
    Step();
    EXPECT_EQ(seen, c.context) << c.base << (c.right ? " right" : " wrong");
    EXPECT_EQ(appContext, c.context) << c.base;
    EXPECT_EQ(w->QuestionNo, 2) << c.base;  // Esc went on to the next question
    EXPECT_EQ(app.GetHelpCtx(), hcPracticeExam);
    Destroy(w);
  }
}

TEST_F(PracticeWindowTest, TheScoreBoxOffersTheLastMathSolution) {
  struct Case {
    const char* base;
    std::uint16_t context;
  };
  for (const Case& c : {Case{"math", 37 + 19}, Case{"special", hcIncorrect}}) {
    SetQuestionDrawForTesting(exam_test::DrawFrom(0));
    auto* w = Open(c.base);
    for (int q = 1; q < 20; ++q) Answer(1);
    std::uint16_t seen = 0;
    script.WhenWaiting([&] {
      seen = TProgram::DeskTop->Current->HelpCtx;
      screen.PushKey(kbEnter);
    });
    Answer(1);
    EXPECT_EQ(seen, c.context) << c.base;
    EXPECT_FALSE(IsOpen(w));
  }
}

TEST_F(PracticeWindowTest, EscInTheWindowItselfIsMarkedHandled) {
  auto* w = Open();
  TEvent esc;
  esc.What = evKeyDown;
  esc.KeyCode = kbEsc;
  w->HandleEvent(esc);
  EXPECT_EQ(esc.What, evNothing);
  EXPECT_TRUE(IsOpen(w));
}

TEST_F(PracticeWindowTest, CommandsAreGreyedWhileOpenAndBackAfterEveryWayOfClosing) {
  const std::uint16_t exclusive[] = {cmQuit, cmAbout, cmMathExam, cmPrinciplesExam, cmValuationExam,
                                     cmFinanceExam, cmSpecialExam, cmFinalExam, cmIntroduction, cmStrategies,
                                     cmPrinciplesStudy, cmFinanceStudy, cmValuationStudy, cmSpecialStudy};
  struct Way {
    const char* what;
    std::function<void(TPracticeWindow*)> close;
  };
  const Way ways[] = {
      {"the close command (Esc on the status line)", [&](TPracticeWindow*) { Command(cmClose); }},
      {"the close box", [&](TPracticeWindow*) {
         screen.PushClick({3, 1});
         Step();
       }},
      {"the end of the exam", [&](TPracticeWindow* w) {
         for (int q = 1; q < 20; ++q) Answer(RightChoice(w->Position));
         script.WhenWaiting([&] { screen.PushKey(kbEnter); });
         Answer(RightChoice(w->Position));
       }},
  };
  for (const Way& way : ways) {
    auto* w = Open();
    for (std::uint16_t c : exclusive) EXPECT_FALSE(TView::CommandEnabled(c)) << way.what << " " << c;
    EXPECT_TRUE(TView::CommandEnabled(cmGlossary));
    EXPECT_TRUE(TView::CommandEnabled(cmCalculator));
    way.close(w);
    EXPECT_FALSE(IsOpen(w)) << way.what;
    EXPECT_EQ(Questions, nullptr) << way.what;
    for (std::uint16_t c : exclusive) EXPECT_TRUE(TView::CommandEnabled(c)) << way.what << " " << c;
  }
}

TEST_F(PracticeWindowTest, AnUnfitQuestionFileOpensNothing) {
  struct Case {
    const char* what;
    exam_test::Bytes file;  // empty: no file
    const char* message;
  };
  exam_test::Bytes absent = exam_test::QuestionFile(20);
  absent.resize(8);
  for (int i = 0; i < 20; ++i) {
    if (i == 4) {
      absent.insert(absent.end(), {0x00, 0x00});  // an absent item
    } else {
      exam_test::AppendQuestion(absent, exam_test::FixtureQuestion(i));
    }
  }
  const Case cases[] = {
      {"missing", {}, "The question file LAW.STM is missing."},
      {"unreadable", {0x32, 0x00, 0x14}, "The question file LAW.STM is damaged or unreadable."},
      {"an absent question", absent, "The question file LAW.STM is damaged: question 5 is missing."},
      {"too few", exam_test::QuestionFile(19), "The question file LAW.STM has 19 questions; this exam needs 20."},
      {"too many", exam_test::QuestionFile(101), "The question file LAW.STM has more than 100 questions."},
  };
  for (const Case& c : cases) {
    std::remove("law.stm");
    if (!c.file.empty()) dir.Write("law.stm", c.file);
    auto* w = new TPracticeWindow(TRect(), "Practice", "law");
    EXPECT_EQ(w->LoadFailure(), c.message) << c.what;
    EXPECT_FALSE(w->Valid(cmValid)) << c.what;
    bool shown = false;
    script.WhenWaiting([&] {
      app.UpdateScreen();
      shown = Shows(screen, "LAW.STM");
      screen.PushKey(kbEnter);
    });
    EXPECT_FALSE(OpenExamWindow(w, hcPracticeExam)) << c.what;
    EXPECT_TRUE(shown) << c.what;
    EXPECT_EQ(TProgram::DeskTop->Current, nullptr) << c.what;
    EXPECT_TRUE(TView::CommandEnabled(cmMathExam)) << c.what;
  }
}

}  // namespace

// ---- Explanations, the place of the judgement boxes, and the review

// The screen rectangle of a view, with its shadow when it casts one.
TRect ScreenRect(const TView* v, bool withShadow = false) {
  const TPoint at = v->MakeGlobal({0, 0});
  TRect r(at, at + v->Size);
  if (withShadow && (v->State & sfShadow)) r.B = r.B + TView::ShadowSize;
  return r;
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.A.X < b.B.X && b.A.X < a.B.X && a.A.Y < b.B.Y && b.A.Y < a.B.Y;
}

class VerdictPlaceTest : public PracticeWindowTest {
 protected:
  // Fails for every answer pane or button that the box or its shadow covers.
  void ExpectNoAnswerCovered(TPracticeWindow* w, const TView* box, const std::string& what) {
    const TRect covered = ScreenRect(box, true);
    for (TView* v : w->Subviews()) {
      const bool answerRow = v->Origin.Y >= w->AnswerPanes[0]->Origin.Y;
      if (answerRow) {
        EXPECT_FALSE(Overlap(covered, ScreenRect(v))) << what;
      }
    }
    // The right answer's whole text shows.
    const int right = RightChoice(w->Position);
    EXPECT_TRUE(Shows(screen, "Answer " + std::string(1, static_cast<char>('A' + right - 1)) + " of " +
                                  std::to_string(w->Position + 1)))
        << what << "\n" << Rows();
  }
};

TEST_F(VerdictPlaceTest, TheBoxesStandAboveTheAnswersAtEverySizeAndThroughAResize) {
  for (const bool right : {true, false}) {
    for (const int rows : {25, 24}) {
      const std::string what = std::string(right ? "Correct" : "Incorrect") + " at 80x" + std::to_string(rows);
      screen.PushResize({80, rows});
      Step();
      SetQuestionDrawForTesting(exam_test::DrawFrom(1));
      auto* w = Open();
      TRect bounds;
      script.WhenWaiting([&] {
        const TView* box = TProgram::DeskTop->Current;
        bounds = ScreenRect(box);
        ExpectNoAnswerCovered(w, box, what);
        // The other size, and back, with the box up.
        screen.PushResize({80, rows == 25 ? 24 : 25});
      });
      script.WhenWaiting([&] {
        ExpectNoAnswerCovered(w, TProgram::DeskTop->Current, what + " resized");
        screen.PushResize({80, rows});
      });
      script.WhenWaiting([&] {
        ExpectNoAnswerCovered(w, TProgram::DeskTop->Current, what + " resized back");
        EXPECT_EQ(ScreenRect(TProgram::DeskTop->Current), bounds) << what;
        screen.PushKey(kbEnter);
      });
      screen.PushKey(Key(right ? RightChoice(1) : WrongChoice(1)));
      screen.PushKey(kbEnter);
      Step();
      EXPECT_FALSE(script.Pending()) << what;
      EXPECT_EQ(w->QuestionNo, 2) << what;
      // Same size as before, centred across; at 80x25 on screen rows 2 to 10.
      EXPECT_EQ(bounds.B - bounds.A, TPoint({29, 9})) << what;
      EXPECT_EQ(bounds.A.X, 25) << what;
      EXPECT_EQ(bounds.A.Y, rows == 25 ? 2 : 1) << what;
      Destroy(w);
    }
  }
}

TEST_F(VerdictPlaceTest, OnALargerScreenTheBoxStandsCentredOverTheWindow) {
  // At 120x40 the window keeps its 80 columns at the left; moved, it takes
  // the box with it. The box stays over it through a resize too.
  for (const int windowLeft : {0, 30}) {
    const std::string what = "the window at column " + std::to_string(windowLeft);
    screen.PushResize({120, 40});
    Step();
    SetQuestionDrawForTesting(exam_test::DrawFrom(1));
    auto* w = Open();
    w->MoveTo(windowLeft, w->Origin.Y);
    const TRect window = ScreenRect(w);
    ASSERT_EQ(window.B.X - window.A.X, 80) << what;
    std::vector<TRect> seen;
    script.WhenWaiting([&] {
      seen.push_back(ScreenRect(TProgram::DeskTop->Current));
      ExpectNoAnswerCovered(w, TProgram::DeskTop->Current, what);
      screen.PushResize({132, 43});
    });
    script.WhenWaiting([&] {
      seen.push_back(ScreenRect(TProgram::DeskTop->Current));
      ExpectNoAnswerCovered(w, TProgram::DeskTop->Current, what + " resized");
      screen.PushKey(kbEnter);
    });
    screen.PushKey(Key(WrongChoice(1)));
    screen.PushKey(kbEnter);
    Step();
    ASSERT_EQ(seen.size(), 2u) << what;
    for (const TRect& box : seen) {
      EXPECT_EQ(box.A.X - ScreenRect(w).A.X, (80 - 29) / 2) << what;
      EXPECT_EQ(ScreenRect(w).B.X - box.B.X, (80 - 29 + 1) / 2) << what;
    }
    Destroy(w);
  }
}

// The box that ends the exam stands over the window too: on a larger screen,
// where the window keeps its 80 columns, not off to the right of it.
TEST_F(VerdictPlaceTest, TheEndBoxStandsCentredOverTheWindow) {
  for (const int windowLeft : {0, 30}) {
    const std::string what = "the window at column " + std::to_string(windowLeft);
    screen.PushResize({120, 40});
    Step();
    SetQuestionDrawForTesting(exam_test::DrawFrom(0));
    auto* w = Open();
    w->MoveTo(windowLeft, w->Origin.Y);
    const TRect window = ScreenRect(w);
    for (int q = 1; q < 20; ++q) Answer(RightChoice(w->Position));
    TRect box;
    std::string title;
    script.WhenWaiting([&] {  // the last verdict has closed: the end box is up
      box = ScreenRect(TProgram::DeskTop->Current);
      title = Shows(screen, "That is all") ? "That is all" : "";
      screen.PushKey(kbEnter);
    });
    screen.PushKey(Key(RightChoice(w->Position)));
    screen.PushKey(kbEnter);
    screen.PushKey(kbEnter);
    Step();  // the window has closed itself
    EXPECT_EQ(title, "That is all") << what;
    const int width = box.B.X - box.A.X, height = box.B.Y - box.A.Y;
    EXPECT_EQ(box.A.X - window.A.X, (80 - width) / 2) << what;
    EXPECT_EQ(box.A.Y - window.A.Y, (window.B.Y - window.A.Y - height) / 2) << what;
  }
}

TEST_F(PracticeWindowTest, InAnExplainedBankTheBoxesTakeTheExplanationContexts) {
  struct Case {
    const char* base;
    bool explained;  // an explanation file when the exam opens
    bool right;
    std::uint16_t context;  // with the question at position 5
  };
  const Case cases[] = {
      {"law", true, true, hcExplainCorrect + 5},
      {"law", true, false, hcExplainIncorrect + 5},
      {"law", false, true, hcCorrect},
      {"law", false, false, hcIncorrect},
      // The math exam keeps its worked solutions.
      {"math", true, true, 37 + 5},
      {"math", true, false, 37 + 5},
  };
  for (const Case& c : cases) {
    const std::string exp = std::string(c.base) + ".exp";
    std::remove(exp.c_str());
    if (c.explained) topic_test::WriteTopicFile(exp, {{5, {{1, "Why.\r"}}}});
    SetQuestionDrawForTesting(exam_test::DrawFrom(5));
    auto* w = Open(c.base);
    // Decided when the window opened: a file that comes later changes nothing.
    if (!c.explained) topic_test::WriteTopicFile(exp, {{5, {{1, "Why.\r"}}}});
    std::uint16_t seen = 0;
    script.WhenWaiting([&] {
      seen = TProgram::DeskTop->Current->HelpCtx;
      screen.PushKey(kbEnter);
    });
    screen.PushKey(Key(c.right ? RightChoice(5) : WrongChoice(5)));
    screen.PushKey(kbEnter);
    Step();
    EXPECT_EQ(seen, c.context) << c.base << (c.explained ? " explained" : "") << (c.right ? " right" : " wrong");
    Destroy(w);
  }
}

TEST_F(PracticeWindowTest, TheWrongAnswersBecomeTheReviewInTheOrderAsked) {
  struct Case {
    const char* what;
    std::set<int> wrong;  // the question numbers answered wrong
    int byClick = 0;      // one of them answered by a click on the question
  };
  std::set<int> all;
  for (int q = 1; q <= 20; ++q) all.insert(q);
  const Case cases[] = {
      {"none wrong", {}},
      {"one wrong, by a click on the question", {7}, 7},
      {"all 20 wrong", all},
  };
  for (const Case& c : cases) {
    ForgetLastExamReview();
    app.Commands.clear();
    SetQuestionDrawForTesting(exam_test::DrawFrom(3));
    auto* w = Open();
    std::vector<MissedQuestion> expected;
    for (int q = 1; q <= 20; ++q) {
      if (q == 20) {
        script.WhenWaiting([&] {
          // Filled before the box shows, so that its button can open it.
          EXPECT_NE(LastExamReview(), nullptr) << c.what;
          EXPECT_TRUE(Shows(screen, " That is all ")) << c.what;
          screen.PushKey(kbEnter);  // Ok, the default
        });
      }
      const int p = w->Position;
      if (!c.wrong.count(q)) {
        Answer(RightChoice(p));
        continue;
      }
      expected.push_back(MissedFrom(exam_test::FixtureQuestion(p), p, q, q == c.byClick ? 0 : WrongChoice(p)));
      if (q == c.byClick) {
        screen.PushClick({10, 4});  // the question's text
        screen.PushKey(kbEnter);
        screen.PushKey(kbEnter);
        Step();
      } else {
        Answer(WrongChoice(p));
      }
    }
    EXPECT_FALSE(IsOpen(w)) << c.what;
    const ExamReview* review = LastExamReview();
    ASSERT_NE(review, nullptr) << c.what;
    EXPECT_EQ(review->BaseName, "law");
    EXPECT_EQ(review->Asked, 20);
    ASSERT_EQ(review->Missed.size(), expected.size()) << c.what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const MissedQuestion& m = review->Missed[i];
      EXPECT_EQ(m.Position, expected[i].Position) << c.what << " " << i;
      EXPECT_EQ(m.Number, expected[i].Number) << c.what << " " << i;
      EXPECT_EQ(m.Choice, expected[i].Choice) << c.what << " " << i;
      EXPECT_EQ(m.RightChoice, RightChoice(m.Position)) << c.what << " " << i;
      EXPECT_EQ(m.QuestionText, "Question " + std::to_string(m.Position + 1) + " text");
      EXPECT_EQ(m.Answers[3], "Answer D of " + std::to_string(m.Position + 1));
      EXPECT_EQ(m.Section, "");
    }
    // Ok ends the box without asking for the review.
    EXPECT_EQ(std::count(app.Commands.begin(), app.Commands.end(), cmReviewLastExam), 0) << c.what;
  }
}

TEST_F(PracticeWindowTest, TheReviewButtonEndsTheBoxAndAsksForTheReviewOnceTheWindowHasClosed) {
  struct Way {
    const char* what;
    std::function<void()> press;
  };
  const Way ways[] = {
      {"R", [&] { screen.PushKey(static_cast<std::uint16_t>('r')); }},
      {"Alt-R", [&] { screen.PushKey(kbAltR); }},
      {"Tab then Enter", [&] {
         screen.PushKey(kbTab);
         screen.PushKey(kbEnter);
       }},
      {"a click", [&] {
         const textscreen::Point at = Find(screen, "Review");
         screen.PushClick({at.X, at.Y});
       }},
  };
  for (const Way& way : ways) {
    app.Commands.clear();
    auto* w = Open();
    for (int q = 1; q < 20; ++q) Answer(WrongChoice(w->Position));
    const std::string kShadow = "     " + std::string(15, '\xDF');
    std::vector<std::string> lines;
    script.WhenWaiting([&] {
      // The score text and Ok as they were, the Review button below Ok.
      lines = BoxLines(2, 2, 26, 10);
      way.press();
    });
    Answer(WrongChoice(w->Position));
    EXPECT_FALSE(IsOpen(w)) << way.what;
    EXPECT_EQ(lines, (std::vector<std::string>{"Number Correct:   0", "Number Wrong:    20", "Score:            0 %",
                                               "More Study Needed", "", "          Ok       \xDC", kShadow, "",
                                               "        Review     \xDC", kShadow}))
        << way.what;
    EXPECT_EQ(std::count(app.Commands.begin(), app.Commands.end(), cmReviewLastExam), 1) << way.what;
  }
}

TEST_F(PracticeWindowTest, AnExamClosedEarlyLeavesTheReviewAsItWas) {
  ForgetLastExamReview();
  TView::DisableCommand(cmReviewLastExam);
  auto* w = Open();
  Answer(WrongChoice(w->Position));
  EXPECT_FALSE(TView::CommandEnabled(cmReviewLastExam));
  Command(cmClose);
  EXPECT_EQ(LastExamReview(), nullptr);
  EXPECT_FALSE(TView::CommandEnabled(cmReviewLastExam));  // still nothing to review

  SetLastExamReview({"finance", 20, {}});
  EXPECT_TRUE(TView::CommandEnabled(cmReviewLastExam));
  w = Open();
  // While an exam runs, the review of the last one waits.
  EXPECT_FALSE(TView::CommandEnabled(cmReviewLastExam));
  Answer(WrongChoice(w->Position));
  Command(cmClose);
  ASSERT_NE(LastExamReview(), nullptr);
  EXPECT_EQ(LastExamReview()->BaseName, "finance");
  EXPECT_TRUE(TView::CommandEnabled(cmReviewLastExam));
}

TEST_F(PracticeWindowTest, TheExplanationFileIsTheOneBesideTheQuestionFile) {
  char* cwd = getcwd(nullptr, 0);
  const std::string data = std::string(cwd) + "/data";
  std::free(cwd);
  ASSERT_EQ(mkdir(data.c_str(), 0755), 0);
  auto write = [](const std::string& path, const exam_test::Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write(data + "/LAW.STM", exam_test::QuestionFile(20));
  // The data directory named first wins over the current one, whose
  // explanation file belongs to another question file.
  os::SetDataDirectories({}, {data});
  topic_test::WriteTopicFile("law.exp", {{5, {{1, "Not for these questions.\r"}}}});
  struct Case {
    const char* what;
    bool besideIt;
    std::uint16_t context;
  };
  for (const Case& c : {Case{"only in the current directory", false, hcCorrect},
                        Case{"beside the question file", true, hcExplainCorrect + 5}}) {
    if (c.besideIt) topic_test::WriteTopicFile(data + "/law.exp", {{5, {{1, "Why.\r"}}}});
    SetQuestionDrawForTesting(exam_test::DrawFrom(5));
    auto* w = new TPracticeWindow(TRect(), "Practice", "law");
    ASSERT_TRUE(OpenExamWindow(w, hcPracticeExam)) << c.what;
    std::uint16_t seen = 0;
    script.WhenWaiting([&] {
      seen = TProgram::DeskTop->Current->HelpCtx;
      screen.PushKey(kbEnter);
    });
    screen.PushKey(Key(RightChoice(5)));
    screen.PushKey(kbEnter);
    Step();
    EXPECT_EQ(seen, c.context) << c.what;
    Destroy(w);
  }
  os::SetDataDirectories({});
}
