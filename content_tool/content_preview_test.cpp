// SPDX-License-Identifier: BSD-2-Clause
#include "content_tool/content_preview.h"

#include <gtest/gtest.h>

#include <sstream>

namespace preview {
namespace {

const std::string kFixtures = std::string(TAMSO_SOURCE_DIR) + "/authoring/testdata/content/";

struct Result {
  int Status = -1;
  std::vector<std::string> Rows;  // of the screen
  std::string Out, Err;
};

Result Preview(std::vector<std::string> args) {
  std::ostringstream out, err;
  Result r;
  r.Status = RunPreview(args, out, err);
  r.Out = out.str();
  r.Err = err.str();
  std::istringstream lines(r.Out);
  for (std::string line; std::getline(lines, line);) r.Rows.push_back(line);
  return r;
}

// The first row from `from` on that holds `text`, or -1.
int RowWith(const Result& r, const std::string& text, int from = 0) {
  for (int y = from; y < static_cast<int>(r.Rows.size()); ++y)
    if (r.Rows[static_cast<std::size_t>(y)].find(text) != std::string::npos) return y;
  return -1;
}

// Each text on a row of its own below the one before, in order.
void ExpectRowsInOrder(const Result& r, const std::vector<std::string>& texts) {
  int y = -1;
  for (const std::string& text : texts) {
    const int found = RowWith(r, text, y + 1);
    EXPECT_GT(found, y) << "\"" << text << "\" after row " << y << " in\n" << r.Out;
    if (found > y) y = found;
  }
}

TEST(Preview, AQuestionShowsInThePracticeWindowWithItsFourAnswers) {
  const Result r = Preview({kFixtures + "exams/law.txt", "3"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  ASSERT_EQ(r.Rows.size(), 25u);
  EXPECT_NE(r.Rows[0].find("Study Basics"), std::string::npos) << r.Rows[0];  // the program's menu bar
  ExpectRowsInOrder(r, {"Principles & Practice Questions", "Question:  1",
                        "Question 3 about real property law: which of these is real property?",
                        "A boat number 3", "A sofa number 3", "A rooted tree 3", "A lamp number 3"});
  // The four answers stand in the order of the source, each beside its letter button.
  for (const char* letter : {" A ", " B ", " C ", " D "}) EXPECT_NE(RowWith(r, letter), -1) << letter;
}

TEST(Preview, QuestionsCountFromOneAsTheAuthorWritesThem) {
  const Result first = Preview({kFixtures + "exams/law.txt", "1"});
  const Result last = Preview({kFixtures + "exams/law.txt", "20"});
  ASSERT_EQ(first.Status, 0) << first.Err;
  ASSERT_EQ(last.Status, 0) << last.Err;
  EXPECT_NE(RowWith(first, "Question 1 about real property law"), -1) << first.Out;
  EXPECT_NE(RowWith(last, "Question 20 about real property law"), -1) << last.Out;
  const Result math = Preview({kFixtures + "exams/math.txt", "2"});
  ASSERT_EQ(math.Status, 0) << math.Err;
  EXPECT_NE(RowWith(math, "Math Practice Questions"), -1) << math.Out;
}

TEST(Preview, ACoursePageShowsInTheCourseWindow) {
  const Result r = Preview({kFixtures + "course/about.txt", "2"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  ExpectRowsInOrder(r, {"About This Course", "How to Use the Program",
                        "The menus open with F10 or a mouse click. \u25A0 F1 shows help for whatever",
                        "is on the screen. \u25A0 Press Esc to close a window."});
  EXPECT_EQ(RowWith(r, "This course prepares you"), -1);  // the first page is not on show
}

TEST(Preview, CoursePagesAreCountedAsTheWindowsFrameCountsThem) {
  // Page 1 is the section's first topic (3), and the frame says so.
  const struct {
    const char* page;
    const char* shown;
    const char* notShown;
  } cases[] = {
      {"1", "This course prepares you", "How to Use the Program"},
      {"2", "How to Use the Program", "This course prepares you"},
  };
  for (const auto& c : cases) {
    const Result r = Preview({kFixtures + "course/about.txt", c.page});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(RowWith(r, c.shown), -1) << c.page << "\n" << r.Out;
    EXPECT_EQ(RowWith(r, c.notShown), -1) << c.page << "\n" << r.Out;
    const int bottom = RowWith(r, std::string("Page ") + c.page + " of 2");
    ASSERT_NE(bottom, -1) << r.Out;
    EXPECT_NE(r.Rows[static_cast<std::size_t>(bottom)].find("\u255D"), std::string::npos)  // the frame's corner
        << r.Rows[static_cast<std::size_t>(bottom)];
  }
}

TEST(Preview, AnExplanationShowsAsF1InTheVerdictBoxShowsIt) {
  // The option may stand before or after FILE N.
  for (const auto& args : {std::vector<std::string>{kFixtures + "exams/special.txt", "2", "--explanation"},
                           std::vector<std::string>{"--explanation", kFixtures + "exams/special.txt", "2"}}) {
    const Result r = Preview(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    ASSERT_EQ(r.Rows.size(), 25u);
    // The question, its verdict box, and the help window over both with the
    // question's explanation and the reference to the box's own help.
    ExpectRowsInOrder(r, {"Special Fields Practice Questions", "Incorrect", " Help ", "rent x 12 = yearly rent",
                          "A brace is written {, a backslash \\.", "Course: Introduction, \"How to Use the",
                          "Help on this box", "Lease type 02z"});
    EXPECT_NE(RowWith(r, "  Question 2 a"), -1) << r.Out;  // the stem, left of the help window
  }
  // In math, F1 there shows the worked solution, from the help beside the bank.
  const Result math = Preview({kFixtures + "exams/math.txt", "2", "--explanation"});
  ASSERT_EQ(math.Status, 0) << math.Err;
  ExpectRowsInOrder(math, {"Math Practice Questions", " Help ", "Area = width x depth",
                           "= 20 x 100 = 2000 square feet", "Multiply the sides."});
}

TEST(Preview, AHelpTopicShowsInTheHelpWindow) {
  const Result r = Preview({kFixtures + "help.txt", "2"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  ExpectRowsInOrder(r, {" Help ", "The Menus", "F10 opens the menu bar;"});
  EXPECT_EQ(RowWith(r, "Welcome to the course."), -1);
}

TEST(Preview, AGlossaryTermByItsTextOrItsNumber) {
  for (const char* item : {"acre", "Acre", "2"}) {
    const Result r = Preview({kFixtures + "glossary.txt", item});
    ASSERT_EQ(r.Status, 0) << item << ": " << r.Err;
    // The list of terms with the term in it, and beside it the term pane
    // and the definition pane showing that term.
    ExpectRowsInOrder(r, {"Glossary", "Abstract of title", "Acre", "Zoning"});
    const std::string& top = r.Rows[static_cast<std::size_t>(RowWith(r, "Abstract of title"))];
    EXPECT_NE(top.find("Acre", top.find("Abstract of title")), std::string::npos) << "the term pane: " << top;
    ExpectRowsInOrder(r, {"A measure of land area", "equal to 43,560 square", "feet."});
  }
}

TEST(Preview, SvgDrawsTheSameScreen) {
  const Result r = Preview({"--svg", kFixtures + "exams/law.txt", "3"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out.rfind("<svg", 0), 0u) << r.Out.substr(0, 80);
  EXPECT_NE(r.Out.find("</svg>"), std::string::npos);
  // Drawn from the same cells as the text: the window's title, one glyph each.
  std::string title;
  for (char c : std::string("Principles")) title += std::string(">") + c + "<";
  std::string glyphs;
  for (std::size_t at = r.Out.find("\">"); at != std::string::npos; at = r.Out.find("\">", at + 1))
    glyphs += r.Out.substr(at + 1, 3);
  EXPECT_NE(glyphs.find(title), std::string::npos);
}

TEST(Preview, WhatCannotBeShownIsSaidAndNothingIsDrawn) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{kFixtures + "exams/nothere.txt", "1"}, 1, "no such file: "},
      {{kFixtures + "exams/law.txt", "21"}, 1, "no question 21: the bank holds questions 1 to 20"},
      {{kFixtures + "exams/law.txt", "0"}, 1, "no question 0: the bank holds questions 1 to 20"},
      {{kFixtures + "exams/law.txt", "third"}, 1, "no question third"},
      {{kFixtures + "course/about.txt", "3"}, 1, "no page 3: the section holds pages 1 to 2"},
      {{kFixtures + "course/about.txt", "0"}, 1, "no page 0: the section holds pages 1 to 2"},
      {{kFixtures + "help.txt", "1"}, 1, "no topic 1: the help holds topics 0, 2, 37-56"},
      {{kFixtures + "help.txt", "57"}, 1, "no topic 57: the help holds topics 0, 2, 37-56"},
      {{kFixtures + "glossary.txt", "Easement"}, 1, "no term \"Easement\" in the glossary"},
      {{kFixtures + "glossary.txt", "4"}, 1, "no term 4: the glossary holds terms 1 to 3"},
      {{std::string(TAMSO_SOURCE_DIR) + "/content/README.md", "1"}, 2, "is none of the sources the program shows"},
      {{kFixtures + "exams/law.txt"}, 2, "usage: tamso-content preview [--svg] FILE N"},
      {{}, 2, "usage: tamso-content preview [--svg] FILE N"},
      {{kFixtures + "exams/law.txt", "3", "--explanation"}, 1, "explains none of its questions"},
      {{kFixtures + "help.txt", "2", "--explanation"}, 2, "FILE must be a question bank"},
      {{kFixtures + "course/about.txt", "1", "--explanation"}, 2, "FILE must be a question bank"},
      {{std::string(TAMSO_SOURCE_DIR) + "/content/exams/exam.txt", "1", "--explanation"}, 2,
       "the final exam has no verdict box"},
  };
  for (const auto& c : cases) {
    const Result r = Preview(c.args);
    EXPECT_EQ(r.Status, c.status) << c.message;
    EXPECT_NE(r.Err.find(c.message), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "") << c.message;
  }
}

}  // namespace
}  // namespace preview
