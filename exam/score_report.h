// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The final exam's score report: right, wrong and score per section, and
// the texts of the report box.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exam/final_exam_sections.h"

struct SectionScore {
  std::string_view Name;
  int Right = 0;
  int Wrong = 0;
  int Score = 0;  // per cent, fractions dropped; 0 for a section without questions
};

// Scores consecutive sections of the exam. answers[p] is the choice
// recorded for position p (1 to 4; anything else is no answer); correct[p]
// the right choice of question p (1 to 4, 0 when the question has none that
// a choice can match). A position beyond either counts as wrong.
std::vector<SectionScore> ScoreSections(std::span<const ExamSection> sections,
                                        std::span<const std::uint8_t> answers, std::span<const int> correct);

struct ScoreReportText {
  // "Overall Score = " and the count, the table's top border, header,
  // separator and the first section's row.
  std::string Upper;
  // The other sections' rows and the bottom border.
  std::string Lower;
};

// The lines are separated by carriage returns; every table line is 47
// characters of code page 437.
ScoreReportText ScoreReportTexts(std::span<const SectionScore> scores);
