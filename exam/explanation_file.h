// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// A question file may have an explanation file beside it: a topic file
// (the course texts' format) whose topic N explains the question at
// position N of the question file, counted from 0 in file order. Its name
// is the question file's base name with the extension .exp: law.stm has
// law.exp. Without one, a question file works as it always has.

#include <string>
#include <string_view>

inline constexpr std::string_view ExplanationFileExtension = ".exp";

// The explanation file's name for a question file's name or path
// ("data/law.stm" -> "data/law.exp"); a name without an extension gains one.
inline std::string ExplanationFileName(std::string_view questionFile) {
  const std::size_t slash = questionFile.find_last_of('/');
  const std::size_t dot = questionFile.find_last_of('.');
  const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  return std::string(questionFile.substr(0, hasExtension ? dot : questionFile.size())) +
         std::string(ExplanationFileExtension);
}
