// SPDX-License-Identifier: BSD-2-Clause
#include "course/course_file.h"

#include "platform/tv/program.h"

static_assert(TCourseFile::EndOfSectionText.size() == 95);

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
