// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// tamso-content preview [--svg] FILE N [--explanation]: question N of a
// question bank source (from 1, as an author counts), page N of a course
// source (from 1, as the course window's frame counts), topic N of the help
// source (its help context), or term N of the glossary source (its text,
// or its number from 1), shown by the program's own windows on the
// headless screen: the 25 rows of the screen as text, or with --svg the
// screen as an SVG picture. --explanation shows a practice question's
// explanation (in math, its worked solution) as F1 in its verdict box
// shows it.

#include <ostream>
#include <string>
#include <vector>

namespace preview {

inline constexpr const char* kPreviewUsage =
    "       tamso-content preview [--svg] FILE N [--explanation]\n"
    "           show what the program shows of FILE's question N (exams/*.txt, from 1),\n"
    "           page N (course/*.txt, from 1, as the window's frame counts), topic N\n"
    "           (help.txt: the topic's number, which is its help context) or term N\n"
    "           (glossary.txt: the term or its number from 1): the screen as text, or\n"
    "           with --svg as an SVG picture; --explanation shows a practice question's\n"
    "           explanation (math: its worked solution) as F1 in its verdict box does\n";

// `args` are those after "preview"; the options may stand anywhere among
// them. The screen goes to `out`, problems to `err`. Exit status: 0 shown,
// 1 the file is missing, has errors, holds no item N or (with
// --explanation) explains none of its questions, 2 wrong use (the usage is
// printed, or --explanation was given for what has no verdict box).
int RunPreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace preview
