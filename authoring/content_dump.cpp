// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/content_dump.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "screenart/crunched_dump.h"
#include "authoring/content_build.h"
#include "authoring/glossary_source.h"
#include "authoring/question_source.h"
#include "authoring/topic_source.h"
#include "exam/exam_limits.h"
#include "exam/explanation_file.h"

namespace authoring {

namespace fs = std::filesystem;

namespace {

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The file in the same folder as `path` whose name, in any letter case,
// `wanted` accepts.
template <typename Wanted>
std::optional<fs::path> FileBeside(const fs::path& path, Wanted wanted) {
  std::error_code ec;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    if (wanted(Lower(e.path().filename().string()))) return e.path();
  }
  return std::nullopt;
}

// The source texts of the topics first to last of the topic file found
// beside `path`, by number; null when there is no such file.
template <typename Wanted>
std::optional<std::map<int, std::string>> TopicBodiesBeside(const fs::path& path, Wanted wanted, int first, int last,
                                                            Diagnostics& diagnostics) {
  const std::optional<fs::path> file = FileBeside(path, wanted);
  if (!file) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(*file);
  if (!bytes) return std::nullopt;
  return DumpTopicBodies(*bytes, first, last, diagnostics, file->string());
}

}  // namespace

std::string DumpDataFile(const std::string& path, Diagnostics& diagnostics) {
  const std::string name = fs::path(path).filename().string();
  const std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(path);
  if (!bytes) {
    diagnostics.Error(path, 0, "cannot open the file");
    return {};
  }
  if (const TopicFileSource* topics = TopicFileForDataFile(name)) {
    return DumpTopicFile(*bytes, path, topics->Kind, diagnostics);
  }
  if (const QuestionBankFile* bank = QuestionBankForDataFile(name)) {
    std::optional<std::map<int, std::string>> solutions;
    if (bank->Kind == BankKind::Math) {
      auto isHelp = [](const std::string& n) {
        const TopicFileSource* f = TopicFileForDataFile(n);
        return f != nullptr && f->Kind == TopicFileKind::Help;
      };
      solutions = TopicBodiesBeside(path, isHelp, FirstMathSolutionContext,
                                    FirstMathSolutionContext + MaxMathQuestions - 1, diagnostics);
    }
    const std::string explanationName = Lower(ExplanationFileName(name));
    const std::optional<std::map<int, std::string>> explanations = TopicBodiesBeside(
        path, [&](const std::string& n) { return n == explanationName; }, 0, MaxQuestionsPerFile - 1, diagnostics);
    return DumpQuestionFile(*bytes, path, bank->Kind, diagnostics, solutions ? &*solutions : nullptr,
                            explanations ? &*explanations : nullptr);
  }
  const std::string lower = Lower(name);
  if (IsExplanationFile(lower)) {
    diagnostics.Error(path, 0,
                      "an explanation file: its source is the Explanation: texts of its bank; dump the question file "
                      "beside it (" + Lower(fs::path(lower).replace_extension(".stm").string()) + ") to see them");
    return {};
  }
  if (lower == GlossaryDataFile) return DumpGlossaryFile(*bytes, path, diagnostics);
  // A crunched screen such as the title image (tamso-crunch writes .bin):
  // its picture and colours, with a first line that says how it decoded.
  if (lower.ends_with(".bin") || lower.ends_with(".scr")) return DumpCrunchedScreen(*bytes);
  diagnostics.Error(path, 0, "not a data file of the program (the names are about.hlp ... special.hlp, help.hlp, "
                             "law.stm ... exam.stm, law.exp ... exam.exp and glossary.stm) nor a crunched screen "
                             "(.bin, .scr)");
  return {};
}

}  // namespace authoring
