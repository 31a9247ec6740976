// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The final exam's sections: consecutive runs of the exam file, in file
// order, which is also the order of the score report. The final exam
// window scores by this table and the content compiler checks the exam
// source against it.

#include <array>
#include <string_view>

struct ExamSection {
  std::string_view Name;  // as the score report shows it
  int Size;               // questions in the run
};

inline constexpr std::array<ExamSection, 4> FinalExamSections = {{
    {"Law/Transfer/Agency", 55},
    {"Valuation", 15},
    {"Finance", 15},
    {"Special Fields", 15},
}};

// Position of the section's first question in the file.
constexpr int FinalExamSectionStart(int section) {
  int start = 0;
  for (int s = 0; s < section && s < static_cast<int>(FinalExamSections.size()); ++s) {
    start += FinalExamSections[static_cast<std::size_t>(s)].Size;
  }
  return start;
}

// Every question of the file belongs to one section.
inline constexpr int FinalExamQuestionCount = FinalExamSectionStart(static_cast<int>(FinalExamSections.size()));

// The section of the question at `position`, or -1 outside the exam.
constexpr int FinalExamSectionOf(int position) {
  if (position < 0) return -1;
  for (int s = 0; s < static_cast<int>(FinalExamSections.size()); ++s) {
    if (position < FinalExamSectionStart(s + 1)) return s;
  }
  return -1;
}
