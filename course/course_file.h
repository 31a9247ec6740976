// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TCourseFile: the reader of a course section. A page number past the last
// topic (or any number without a topic) shows the end-of-section page, and
// every time that page is built it beeps. A section's pages are topics 3,
// 4, 5, ... without a gap, so a file whose index has a gap after topic 3
// counts as damaged; a damaged page shows a page that says so.

#include <memory>
#include <string>
#include <string_view>

#include "course/topic_file.h"

class TCourseFile : public TTopicFile {
 public:
  explicit TCourseFile(std::unique_ptr<TStream> stream, std::string fileName = {});

  // The end-of-section page's one paragraph, shown as it is.
  static constexpr std::string_view EndOfSectionText =
      "\rYou have reached the end of this section\r\rPress <esc> to exit this section\ror <PgUp> to review";
  static constexpr int BeepHz = 150;
  static constexpr int BeepMs = 150;

  // The end-of-section page, with its beep.
  std::unique_ptr<TTopicText> MissingTopic() override;
  // "This page cannot be shown: the file law.hlp is damaged.", and the
  // keys that lead on; no beep.
  std::unique_ptr<TTopicText> DamagedTopic() override;
  // The damaged page's text for a file of that name (none: "the file").
  static std::string DamagedPageText(const std::string& fileName);
};
