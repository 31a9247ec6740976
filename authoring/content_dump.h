// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Any data file of the program back to source text (UTF-8), by its name.
// The math bank's dump takes its worked solutions from the help file beside
// it, when there is one, and every bank's its explanations from its
// explanation file beside it (exam/explanation_file.h). A file named *.bin or *.scr is decoded as a crunched
// screen (the title image's format): its 80x25 picture and colours.

#include <string>

#include "authoring/diagnostics.h"

namespace authoring {

// The source text of the data file at `path`; errors (an unknown name, an
// unreadable file, or content that source cannot say exactly) go to
// `diagnostics`, and the text may then be empty or only near.
std::string DumpDataFile(const std::string& path, Diagnostics& diagnostics);

}  // namespace authoring
