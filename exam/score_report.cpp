// SPDX-License-Identifier: BSD-2-Clause
#include "exam/score_report.h"

#include "exam/practice_texts.h"

namespace {

// Box characters of code page 437.
constexpr char kTopLeft = '\xDA', kHorizontal = '\xC4', kTopTee = '\xC2', kTopRight = '\xBF', kVertical = '\xB3',
               kSepLeft = '\xC6', kDouble = '\xCD', kSepCross = '\xD8', kSepRight = '\xB5', kBottomLeft = '\xC0',
               kBottomTee = '\xC1', kBottomRight = '\xD9';

// The columns between the bars.
constexpr int kColumns[] = {20, 8, 8, 6};

std::string Border(char left, char fill, char cross, char right) {
  std::string line(1, left);
  for (std::size_t i = 0; i < std::size(kColumns); ++i) {
    line.append(static_cast<std::size_t>(kColumns[i]), fill);
    line += i + 1 < std::size(kColumns) ? cross : right;
  }
  return line;
}

std::string Row(const SectionScore& s) {
  std::string name(s.Name);
  name.resize(static_cast<std::size_t>(kColumns[0]), ' ');
  const std::string bar(1, kVertical);
  return bar + name + bar + "  " + RightAligned3(s.Right) + "   " + bar + "   " + RightAligned3(s.Wrong) + "  " +
         bar + " " + RightAligned3(s.Score) + "  " + bar;
}

}  // namespace

std::vector<SectionScore> ScoreSections(std::span<const ExamSection> sections,
                                        std::span<const std::uint8_t> answers, std::span<const int> correct) {
  std::vector<SectionScore> scores;
  std::size_t position = 0;
  for (const ExamSection& section : sections) {
    SectionScore s;
    s.Name = section.Name;
    for (int i = 0; i < section.Size; ++i, ++position) {
      if (position >= answers.size() || position >= correct.size()) continue;
      const int answer = answers[position];
      if (answer >= 1 && answer <= 4 && answer == correct[position]) ++s.Right;
    }
    s.Wrong = section.Size - s.Right;
    s.Score = section.Size > 0 ? 100 * s.Right / section.Size : 0;
    scores.push_back(s);
  }
  return scores;
}

ScoreReportText ScoreReportTexts(std::span<const SectionScore> scores) {
  int overall = 0;
  for (const SectionScore& s : scores) overall += s.Right;
  const std::string bar(1, kVertical);
  ScoreReportText text;
  text.Upper = "Overall Score = " + RightAligned3(overall) + "\r" +
               Border(kTopLeft, kHorizontal, kTopTee, kTopRight) + "\r" +
               bar + "Section             " + bar + "# Right " + bar + "# Wrong " + bar + "Score " + bar + "\r" +
               Border(kSepLeft, kDouble, kSepCross, kSepRight);
  if (!scores.empty()) text.Upper += "\r" + Row(scores.front());
  for (std::size_t i = 1; i < scores.size(); ++i) text.Lower += Row(scores[i]) + "\r";
  text.Lower += Border(kBottomLeft, kHorizontal, kBottomTee, kBottomRight);
  return text;
}
