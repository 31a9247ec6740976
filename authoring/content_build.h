#pragma once
// The whole content tree (content/ in the repository) to the program's
// data files. Each data file comes from its sources when they exist; a
// missing source yields no data file.
//
//   course/about.txt ... course/special.txt  ->  about.hlp ... special.hlp
//   help.txt + the Solution: texts of exams/math.txt  ->  help.hlp
//   exams/law.txt ... exams/exam.txt  ->  law.stm ... exam.stm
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
// any letter case); empty for a name the program does not know.
std::string SourceOfDataFile(const std::string& dataFileName);

inline constexpr const char* GlossarySource = "glossary.txt";
inline constexpr const char* GlossaryDataFile = "glossary.stm";

}  // namespace authoring
