// SPDX-License-Identifier: BSD-2-Clause
#include "course/course_file.h"

#include "platform/tv/program.h"

static_assert(TCourseFile::EndOfSectionText.size() == 95);

namespace {

// The first page of every section (TCourseView::FirstPage).
constexpr int kFirstPage = 3;

}  // namespace

TCourseFile::TCourseFile(std::unique_ptr<TStream> stream, std::string fileName)
    : TTopicFile(std::move(stream), std::move(fileName)) {
  for (int n = kFirstPage; n < Index().Count(); ++n) {
    if (Index().PositionOf(n) <= 0) {
      MarkDamaged();
      break;
    }
  }
}

std::unique_ptr<TTopicText> TCourseFile::MissingTopic() {
  auto page = std::make_unique<TTopicText>();
  TParagraphRec* text = TParagraphRec::New(0, EndOfSectionText);
  Attention();
  Sound(BeepHz);
  Delay(BeepMs);
  NoSound();
  page->AppendParagraph(text);
  return page;
}

std::string TCourseFile::DamagedPageText(const std::string& fileName) {
  return "\rThis page cannot be shown: the file " + (fileName.empty() ? std::string() : fileName + " ") +
         "is damaged.\r\rPress <esc> to exit this section\ror <PgUp> to review";
}

std::unique_ptr<TTopicText> TCourseFile::DamagedTopic() {
  auto page = std::make_unique<TTopicText>();
  page->AppendParagraph(TParagraphRec::New(1, DamagedPageText(FileName())));
  return page;
}
