// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// tamso-content preview [--svg] FILE N: question N of a question bank
// source (from 1, as an author counts), topic N of a course or help source,
// or term N of the glossary source (its text, or its number from 1), shown
// by the program's own windows on the headless screen: the 25 rows of the
// screen as text, or with --svg the screen as an SVG picture.

#include <ostream>
#include <string>
#include <vector>

namespace preview {

inline constexpr const char* kPreviewUsage =
    "       tamso-content preview [--svg] FILE N\n"
    "           show what the program shows of FILE's question N (exams/*.txt, from 1),\n"
    "           topic N (course/*.txt, help.txt) or term N (glossary.txt: the term or\n"
    "           its number from 1): the screen as text, or with --svg as an SVG picture\n";

// `args` are those after "preview". The screen goes to `out`, problems to
// `err`. Exit status: 0 shown, 1 the file is missing, has errors or holds
// no item N, 2 wrong use (the usage is printed).
int RunPreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace preview
