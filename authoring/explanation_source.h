// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The explanations of a question bank to its explanation file
// (exam/explanation_file.h: topic N explains question N, from 0).
//
//   Answer: B
//   Explanation:
//   Emblements are annual crops produced by labor ...   (topic text, as a
//                                                         course page's)
//   Course: Principles & Practice, "Real and Personal Property".
//
// The help window shows an explanation, with a cross reference that the
// program adds below it; so an explanation fits the window's text area as
// it opens (46 columns) in 14 of its 16 rows, holds no cross reference of
// its own, and ends with a paragraph `Course: <section>, "<page title>".`
// that names a course section and the title of one of its pages. In a bank
// that explains any question, every question has an explanation.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/diagnostics.h"
#include "authoring/source_text.h"
#include "authoring/topic_source.h"

namespace authoring {

// The names an explanation's Course: line may give, and their sources.
struct CourseSection {
  std::string_view Name;
  std::string_view Source;  // under content/
};
inline constexpr std::array<CourseSection, 6> CourseSections = {{
    {"Introduction", "course/about.txt"},
    {"Examination Strategies", "course/stra.txt"},
    {"Principles & Practice", "course/law.txt"},
    {"Valuation", "course/valuatio.txt"},
    {"Finance", "course/finance.txt"},
    {"Special Fields", "course/special.txt"},
}};

// The rows an explanation may take in the help window.
inline constexpr int ExplanationRows = HelpWindowRows - 2;

// The page titles (PageTitles) of each course section whose source exists,
// by the section's name.
using CoursePageTitles = std::map<std::string, std::vector<std::string>, std::less<>>;

// The explanation of one question as the bank's source gives it.
struct ExplanationSource {
  int QuestionLine = 0;  // of its .question
  int Line = 0;          // of its Explanation:, 0 when it has none
  std::vector<SourceLine> Lines;
};

// Compiles the explanations of the bank `file`, one per question in order.
// When none has one, `fileBytes` is left empty: the bank has no explanation
// file. `titles` null: the page title is not looked up. Every broken rule is
// an error naming the file and the line; with any error returns false.
bool CompileExplanations(const std::string& file, const std::vector<ExplanationSource>& explanations,
                         const CoursePageTitles* titles, Diagnostics& diagnostics, std::vector<std::uint8_t>& fileBytes);

}  // namespace authoring
