// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The question banks' source (content/exams/*.txt) to question files
// (*.stm) and back.
//
//   .question
//   Q: the question            (fits 75 x 4 as the exam pane wraps it)
//   More: its continuation     (75 x 3; may be empty or left out)
//   A: ... B: ... C: ... D:    (66 x 2 each, none empty)
//   Answer: B                  (one letter A to D)
//
// A field's text is the rest of its line after the colon and one space;
// it continues on following lines indented by at least one space, joined
// with one space. No field is over 255 characters. The final exam file
// groups its questions with `.section NAME`, matching the final exam's
// section table; the math file adds `Check: EXPR` (the correct choice must
// show its value, no other choice may) and, last, `Solution:` with topic
// text up to the next directive, which becomes a help topic. The other
// files may give each question, after `Answer:`, `Explanation:` alone on a
// line and below it topic text up to the next directive, which goes into the
// bank's explanation file (explanation_source.h). Every bank is also held
// to the answer-cue rules of answer_cues.h.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/answer_cues.h"
#include "authoring/diagnostics.h"
#include "authoring/explanation_source.h"
#include "authoring/extra_topic.h"
#include "authoring/source_text.h"

namespace authoring {

enum class BankKind {
  Practice,   // 20 to 100 questions
  Math,       // a practice bank of at most 50, with checks and solutions
  FinalExam,  // the sections of the final exam's table
};

struct QuestionBankFile {
  std::string_view Source;    // under content/
  std::string_view DataFile;  // what the program opens
  BankKind Kind;
};

inline constexpr std::array<QuestionBankFile, 6> QuestionBankFiles = {{
    {"exams/law.txt", "law.stm", BankKind::Practice},
    {"exams/appraisa.txt", "appraisa.stm", BankKind::Practice},
    {"exams/finance.txt", "finance.stm", BankKind::Practice},
    {"exams/special.txt", "special.stm", BankKind::Practice},
    {"exams/math.txt", "math.stm", BankKind::Math},
    {"exams/exam.txt", "exam.stm", BankKind::FinalExam},
}};

// The bank whose data file has this name (any directory, any letter case),
// or null.
const QuestionBankFile* QuestionBankForDataFile(std::string_view path);

struct BankOptions {
  // Whether the answer-cue failures are errors or warnings.
  CueFailures Cues = CueFailures::Errors;
  // The course pages that explanations' Course: lines must name; null: the
  // titles are not looked up.
  const CoursePageTitles* Titles = nullptr;
};

// Compiles one bank. Every broken rule is an error naming the file and the
// line; with any error it returns false and leaves `fileBytes` alone. For
// the math bank, the worked solutions are appended to `mathSolutions` (when
// given) as help topics FirstMathSolutionContext + position. The bank's
// answer-cue figures are noted in `diagnostics`. `explanationFile` (when
// given) receives the bytes of the bank's explanation file, or nothing when
// no question is explained.
bool CompileQuestionBank(const std::string& sourcePath, BankKind kind, Diagnostics& diagnostics,
                         std::vector<std::uint8_t>& fileBytes, std::vector<ExtraTopic>* mathSolutions,
                         const BankOptions& options = {}, std::vector<std::uint8_t>* explanationFile = nullptr);
// The same over a source already read.
bool CompileQuestionBank(const SourceFile& source, BankKind kind, Diagnostics& diagnostics,
                         std::vector<std::uint8_t>& fileBytes, std::vector<ExtraTopic>* mathSolutions,
                         const BankOptions& options = {}, std::vector<std::uint8_t>* explanationFile = nullptr);

// A question file as source text (UTF-8); compiling that gives the same
// bytes. The math file does not hold the `Check:` lines: the dump writes the
// number of the correct choice that no other choice shows. Nor does it hold
// the solutions: `solutions` may give each one's source text by help topic
// number (from the help file); otherwise the dump leaves a comment in its
// place. `explanations` may give the source text of each question's
// explanation by position (from the explanation file): it is written under
// `Explanation:`. On an unreadable file, or text that source cannot hold,
// returns "" with errors in `diagnostics`.
std::string DumpQuestionFile(const std::vector<std::uint8_t>& fileBytes, const std::string& fileName, BankKind kind,
                             Diagnostics& diagnostics, const std::map<int, std::string>* solutions = nullptr,
                             const std::map<int, std::string>* explanations = nullptr);

}  // namespace authoring
