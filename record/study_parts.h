// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The parts of the course that the record reports on, by the names it
// keeps (the data files' base names) and the titles the learner knows,
// in the order of the program's menus.

#include <array>
#include <string_view>

namespace record {

struct StudyPart {
  std::string_view Key;    // as the record stores it
  std::string_view Title;  // as the learner sees it
};

inline constexpr std::array<StudyPart, 5> PracticeBanks = {{
    {"law", "Principles & Practice"},
    {"appraisa", "Valuation"},
    {"finance", "Finance"},
    {"special", "Special Fields"},
    {"math", "Math"},
}};

inline constexpr StudyPart FinalExamBank = {"exam", "Final exam"};

inline constexpr std::array<StudyPart, 6> CourseSections = {{
    {"about", "About This Course"},
    {"stra", "Examination Strategies"},
    {"law", "Principles & Practice"},
    {"valuatio", "Valuation"},
    {"finance", "Finance"},
    {"special", "Special Fields"},
}};

}  // namespace record
