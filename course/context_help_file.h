// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TContextHelpFile: the reader of the help file. A help context or a cross
// reference without a topic shows the no-help page.

#include <memory>
#include <string_view>

#include "course/topic_file.h"

class TContextHelpFile : public TTopicFile {
 public:
  using TTopicFile::TTopicFile;

  // The no-help page's one paragraph, shown as it is.
  static constexpr std::string_view NoHelpText = "\r No help available in this context.";

  std::unique_ptr<TTopicText> MissingTopic() override;
};
