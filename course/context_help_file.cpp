// SPDX-License-Identifier: BSD-2-Clause
#include "course/context_help_file.h"

static_assert(TContextHelpFile::NoHelpText.size() == 36);

TContextHelpFile::TContextHelpFile(std::unique_ptr<TStream> stream, std::string fileName)
    : TTopicFile(std::move(stream), std::move(fileName)) {
  CheckEveryTopic();
}

std::unique_ptr<TTopicText> TContextHelpFile::MissingTopic() {
  auto page = std::make_unique<TTopicText>();
  page->AppendParagraph(TParagraphRec::New(0, NoHelpText));
  return page;
}

std::string TContextHelpFile::DamagedPageText(const std::string& fileName) {
  return "\r This help topic cannot be shown: " + (fileName.empty() ? "the help file" : "the file " + fileName) +
         " is damaged.";
}

std::unique_ptr<TTopicText> TContextHelpFile::DamagedTopic() {
  auto page = std::make_unique<TTopicText>();
  page->AppendParagraph(TParagraphRec::New(1, DamagedPageText(FileName())));
  return page;
}
