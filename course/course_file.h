// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TCourseFile: the reader of a course section. A page number past the last
// topic (or any number without a topic) shows the end-of-section page, and
// every time that page is built it beeps.

#include <memory>
#include <string_view>

#include "course/topic_file.h"

class TCourseFile : public TTopicFile {
 public:
  using TTopicFile::TTopicFile;

  // The end-of-section page's one paragraph, shown as it is.
  static constexpr std::string_view EndOfSectionText =
      "\rYou have reached the end of this section\r\rPress <esc> to exit this section\ror <PgUp> to review";
  static constexpr int BeepHz = 150;
  static constexpr int BeepMs = 150;

  // The end-of-section page, with its beep.
  std::unique_ptr<TTopicText> MissingTopic() override;
};
