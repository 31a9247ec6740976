// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/content_build.h"

#include <algorithm>
#include <filesystem>

#include "authoring/explanation_source.h"
#include "authoring/extra_topic.h"
#include "authoring/glossary_source.h"
#include "authoring/question_source.h"
#include "authoring/source_text.h"
#include "authoring/topic_source.h"
#include "exam/explanation_file.h"

namespace authoring {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::vector<DataFile> CompileContent(const std::string& contentDir, Diagnostics& diagnostics, CueFailures cueFailures) {
  std::vector<DataFile> files;
  if (!fs::is_directory(contentDir)) {
    diagnostics.Error(contentDir, 0, "no such folder of content sources");
    return files;
  }
  auto sourcePath = [&](std::string_view relative) { return (fs::path(contentDir) / relative).string(); };
  auto exists = [&](std::string_view relative) { return fs::is_regular_file(sourcePath(relative)); };

  // The explanations name course pages by their titles.
  CoursePageTitles titles;
  for (const CourseSection& section : CourseSections) {
    if (!exists(section.Source)) continue;
    Diagnostics ignored;  // the course file's own compile below reports them
    titles.emplace(section.Name, PageTitles(ReadSource(sourcePath(section.Source), ignored)));
  }

  // The question banks first: the math bank gives the help file its
  // worked solutions.
  std::vector<ExtraTopic> solutions;
  const BankOptions options{cueFailures, &titles};
  for (const QuestionBankFile& bank : QuestionBankFiles) {
    if (!exists(bank.Source)) continue;
    DataFile file{std::string(bank.DataFile), {}};
    DataFile explanations{ExplanationFileName(bank.DataFile), {}};
    if (CompileQuestionBank(sourcePath(bank.Source), bank.Kind, diagnostics, file.Bytes,
                            bank.Kind == BankKind::Math ? &solutions : nullptr, options, &explanations.Bytes)) {
      files.push_back(std::move(file));
      if (!explanations.Bytes.empty()) files.push_back(std::move(explanations));
    }
  }

  for (const TopicFileSource& topics : TopicFiles) {
    const bool present = exists(topics.Source);
    if (!present && (topics.Kind == TopicFileKind::Course || solutions.empty())) continue;
    SourceFile source;
    if (present) source = ReadSource(sourcePath(topics.Source), diagnostics);
    DataFile file{std::string(topics.DataFile), {}};
    const bool built = topics.Kind == TopicFileKind::Course
                           ? CompileCourseFile(source, diagnostics, file.Bytes)
                           : CompileHelpFile(present ? &source : nullptr, solutions, diagnostics, file.Bytes);
    if (built) files.push_back(std::move(file));
  }

  if (exists(GlossarySource)) {
    DataFile file{GlossaryDataFile, {}};
    if (CompileGlossary(sourcePath(GlossarySource), diagnostics, file.Bytes)) files.push_back(std::move(file));
  }
  return files;
}

std::string SourceOfDataFile(const std::string& dataFileName) {
  const std::string name = Lower(fs::path(dataFileName).filename().string());
  for (const TopicFileSource& f : TopicFiles) {
    if (f.DataFile == name) return std::string(f.Source);
  }
  for (const QuestionBankFile& f : QuestionBankFiles) {
    if (f.DataFile == name || ExplanationFileName(f.DataFile) == name) return std::string(f.Source);
  }
  if (name == GlossaryDataFile) return GlossarySource;
  return {};
}

bool IsExplanationFile(const std::string& dataFileName) {
  const std::string name = Lower(fs::path(dataFileName).filename().string());
  return std::any_of(QuestionBankFiles.begin(), QuestionBankFiles.end(),
                     [&](const QuestionBankFile& f) { return ExplanationFileName(f.DataFile) == name; });
}

std::vector<std::string> ExplanationFilesWithout(const std::vector<DataFile>& files) {
  std::vector<std::string> stale;
  auto built = [&](const std::string& name) {
    return std::any_of(files.begin(), files.end(), [&](const DataFile& f) { return f.Name == name; });
  };
  for (const QuestionBankFile& bank : QuestionBankFiles) {
    const std::string explanations = ExplanationFileName(bank.DataFile);
    if (built(std::string(bank.DataFile)) && !built(explanations)) stale.push_back(explanations);
  }
  return stale;
}

}  // namespace authoring
