// SPDX-License-Identifier: BSD-2-Clause
// The final exam's scoring by section and the report's lines, byte for
// byte in code page 437.
#include "exam/score_report.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\r')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

TEST(ScoreReportTest, RightWrongAndScorePerSection) {
  // Sections of 5, 3, 0 and 2 questions; the right answers run 1, 2, 3, 4, 1, ...
  const std::array<ExamSection, 4> sections = {{{"Five", 5}, {"Three", 3}, {"Empty", 0}, {"Two", 2}}};
  std::vector<int> correct;
  for (int p = 0; p < 10; ++p) correct.push_back(p % 4 + 1);
  // Five: 3 right (positions 0, 2, 4), one wrong, one unanswered (6).
  // Three: 1 right (position 5), one answered 7 (a click on the number
  // line), one 0 (left unanswered by moving away). Two: both right.
  const std::vector<std::uint8_t> answers = {1, 3, 3, 6, 1, 2, 7, 0, 1, 2};
  const auto scores = ScoreSections(sections, answers, correct);
  ASSERT_EQ(scores.size(), 4u);
  const struct {
    int right, wrong, score;
  } expected[] = {{3, 2, 60}, {1, 2, 33}, {0, 0, 0}, {2, 0, 100}};
  for (std::size_t s = 0; s < 4; ++s) {
    EXPECT_EQ(scores[s].Name, sections[s].Name);
    EXPECT_EQ(scores[s].Right, expected[s].right) << s;
    EXPECT_EQ(scores[s].Wrong, expected[s].wrong) << s;
    EXPECT_EQ(scores[s].Score, expected[s].score) << s;
  }
}

TEST(ScoreReportTest, NoAnswerNeverMatchesAQuestionWithoutAValidAnswer) {
  // A question whose answer field matches no choice (0) is wrong whatever
  // was recorded, also the 0 that moving away from an unanswered first
  // question records.
  const std::array<ExamSection, 1> sections = {{{"One", 3}}};
  const std::vector<int> correct = {0, 0, 2};
  const std::vector<std::uint8_t> answers = {0, 6, 2};
  EXPECT_EQ(ScoreSections(sections, answers, correct)[0].Right, 1);
}

TEST(ScoreReportTest, PositionsBeyondTheQuestionsCountAsWrong) {
  const std::array<ExamSection, 2> sections = {{{"A", 2}, {"B", 2}}};
  const std::vector<int> correct = {1, 1, 1};
  const std::vector<std::uint8_t> answers = {1, 1, 1, 1};
  const auto scores = ScoreSections(sections, answers, correct);
  EXPECT_EQ(scores[1].Right, 1);
  EXPECT_EQ(scores[1].Wrong, 1);
  EXPECT_EQ(scores[1].Score, 50);
}

TEST(ScoreReportTest, TheReportLinesExactly) {
  const std::vector<SectionScore> scores = {
      {"Law/Transfer/Agency", 41, 14, 74}, {"Valuation", 15, 0, 100}, {"Finance", 3, 12, 20}, {"Special Fields", 0, 15, 0}};
  const ScoreReportText text = ScoreReportTexts(scores);
  const std::vector<std::string> upper = {
      "Overall Score =  59",
      "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
      "\xB3Section             \xB3# Right \xB3# Wrong \xB3Score \xB3",
      "\xC6\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xB5",
      "\xB3Law/Transfer/Agency \xB3   41   \xB3    14  \xB3  74  \xB3",
  };
  const std::vector<std::string> lower = {
      "\xB3Valuation           \xB3   15   \xB3     0  \xB3 100  \xB3",
      "\xB3" "Finance             \xB3    3   \xB3    12  \xB3  20  \xB3",
      "\xB3Special Fields      \xB3    0   \xB3    15  \xB3   0  \xB3",
      "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
  };
  EXPECT_EQ(Split(text.Upper), upper);
  EXPECT_EQ(Split(text.Lower), lower);
  for (std::size_t i = 1; i < upper.size(); ++i) EXPECT_EQ(upper[i].size(), 47u) << i;
  for (const std::string& line : lower) EXPECT_EQ(line.size(), 47u);
}

}  // namespace
