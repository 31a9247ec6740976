// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The whole content tree (content/ in the repository) to the program's
// data files. Each data file comes from its sources when they exist; a
// missing source yields no data file.
//
//   course/about.txt ... course/special.txt  ->  about.hlp ... special.hlp
//   help.txt + the Solution: texts of exams/math.txt  ->  help.hlp
//   exams/law.txt ... exams/exam.txt  ->  law.stm ... exam.stm, and
//       law.exp ... exam.exp for a bank that explains its questions
//   glossary.txt  ->  glossary.stm

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/answer_cues.h"
#include "authoring/diagnostics.h"

namespace authoring {

struct DataFile {
  std::string Name;  // as the program opens it
  std::vector<std::uint8_t> Bytes;
};

// Compiles every source under `contentDir`. Errors go to `diagnostics`;
// the files are only good when there is none. `cueFailures` says whether a
// question bank's answer-cue failures (answer_cues.h) are errors or
// warnings.
std::vector<DataFile> CompileContent(const std::string& contentDir, Diagnostics& diagnostics,
                                     CueFailures cueFailures = CueFailures::Errors);

// The source, relative to the content tree, of a data file (by its name,
// any letter case); empty for a name the program does not know. An
// explanation file's is its bank's.
std::string SourceOfDataFile(const std::string& dataFileName);

// Whether the name (any letter case) is a bank's explanation file, whose
// source text is dumped with its question file.
bool IsExplanationFile(const std::string& dataFileName);

// The explanation files of the question files among `files` that have none
// there: in a folder of data files, one left from an earlier build would
// explain questions that no longer hold what it says.
std::vector<std::string> ExplanationFilesWithout(const std::vector<DataFile>& files);

inline constexpr const char* GlossarySource = "glossary.txt";
inline constexpr const char* GlossaryDataFile = "glossary.stm";

}  // namespace authoring
