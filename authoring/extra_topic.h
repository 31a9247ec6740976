// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// A help topic whose text comes from another source than the topic files:
// the worked solution of a math question becomes help topic
// FirstMathSolutionContext + its position. The help compiler compiles the
// lines by the topic file rules, naming File and each line's number in its
// errors.

#include <string>
#include <vector>

#include "authoring/source_text.h"

namespace authoring {

struct ExtraTopic {
  int Number = 0;
  std::string File;
  std::vector<SourceLine> Lines;
};

}  // namespace authoring
