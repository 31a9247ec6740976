// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Running text in sources: a field or definition written over several
// lines, and the way back from stored text to such lines.
//
// Continuation lines are indented; their indentation is dropped and they
// join the text with one space. So a dump may break a text only at a single
// space between two other characters, and must keep everything else as is.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace authoring {

// Appends an indented continuation line to `text`.
void AppendContinuation(std::string& text, std::string_view line);

// Splits `text` at single spaces so that pieces stay within `width`
// columns where they can (a piece without such a space stays whole); the
// first piece within `firstWidth`. Joining the pieces with one space gives
// `text` again.
std::vector<std::string> BreakForSource(std::string_view text, std::size_t firstWidth, std::size_t width);

// The index of the first code-page-437 character that source text cannot
// hold (character 0, which reads back as a space), or npos.
std::size_t FirstUnwritable(std::string_view text);

}  // namespace authoring
