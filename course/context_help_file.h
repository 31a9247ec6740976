// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TContextHelpFile: the reader of the help file. A help context or a cross
// reference without a topic shows the no-help page; a damaged topic shows a
// page that says so. Help is small and read at random (a context, a
// reference), so opening reads every topic: a damaged one anywhere makes
// the file Damaged at once.

#include <memory>
#include <string>
#include <string_view>

#include "course/topic_file.h"

class TContextHelpFile : public TTopicFile {
 public:
  explicit TContextHelpFile(std::unique_ptr<TStream> stream, std::string fileName = {});

  // The no-help page's one paragraph, shown as it is.
  static constexpr std::string_view NoHelpText = "\r No help available in this context.";

  std::unique_ptr<TTopicText> MissingTopic() override;
  // " This help topic cannot be shown: the file help.HLP is damaged.",
  // wrapped at the window's width.
  std::unique_ptr<TTopicText> DamagedTopic() override;
  // The damaged page's text for a file of that name (none: "the help file").
  static std::string DamagedPageText(const std::string& fileName);
};
