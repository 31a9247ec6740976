// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The program itself on the headless screen, driven to one question, page
// or term, and the screen as it shows it then.

#include <cstdint>
#include <string>

#include "content_tool/preview_source.h"
#include "platform/screen/cell.h"

namespace preview {

// Runs the program (as `tamso` would, at 80x25 in colour, the clock at
// 10:30:00) in `dataDir`, which becomes the current directory while it
// runs, and opens what `item` (as FindItem gives it) of `source` shows:
// the practice exam with that question drawn first, the final exam on that
// question, the course window on that page (its frame showing the page and
// the count, as it does with the study record on), the help window on that
// topic or the glossary with that term chosen. With `explanation`, the
// practice question is answered (A) and F1 pressed in its verdict box: the
// help window shows what F1 shows there. The cells as they were then.
textscreen::CellBuffer ShowInProgram(const std::string& dataDir, const PreviewSource& source, int item,
                                     bool explanation = false);

}  // namespace preview
