// SPDX-License-Identifier: BSD-2-Clause
#include "exam/explanation_reader.h"

#include <cstdint>

#include "course/topic_file.h"
#include "exam/explanation_file.h"
#include "platform/os/file_search.h"
#include "platform/tv/dos_stream.h"

namespace {

// A reader that gives nothing for a missing topic, where others give a
// substitute page.
class TTopicIfPresent : public TTopicFile {
 public:
  using TTopicFile::TTopicFile;
  std::unique_ptr<TTopicText> MissingTopic() override { return nullptr; }
};

// The explanation file beside the question file that the exam reads, in
// the same directory even when other data directories hold one too.
std::string ExplanationFileOf(const std::string& baseName) {
  std::string questions = os::ResolveDataFileName(baseName + ".stm");
  if (questions.empty()) return ExplanationFileName(baseName + ".stm");
  if (questions.find('/') == std::string::npos) questions = "./" + questions;
  return ExplanationFileName(questions);
}

}  // namespace

std::unique_ptr<TTopicText> ReadTopicIfPresent(const std::string& fileName, int topic) {
  if (fileName.empty() || topic < 0 || topic > INT16_MAX) return nullptr;
  TTopicIfPresent file(std::make_unique<TDosStream>(fileName, stOpenRead));
  if (file.Stream().Status != stOk) return nullptr;
  std::unique_ptr<TTopicText> text = file.TopicAt(static_cast<std::int16_t>(topic));
  if (!text || text->TextLength() == 0) return nullptr;
  return text;
}

bool HasExplanationFile(const std::string& baseName) {
  TDosStream file(ExplanationFileOf(baseName), stOpenRead);
  return file.Status == stOk;
}

std::unique_ptr<TTopicText> ReadExplanation(const std::string& baseName, int position) {
  return ReadTopicIfPresent(ExplanationFileOf(baseName), position);
}
