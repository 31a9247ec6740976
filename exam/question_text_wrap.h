// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// How the exam text pane cuts a question field into display lines, for the
// pane itself and for the content compiler's "does it fit" check.
//
// Break characters are space, carriage return (13) and line feed (10); they
// are break opportunities only, never forced breaks. A line keeps the break
// character it ends at, except that a final carriage return is dropped.

#include <cstddef>
#include <string>
#include <string_view>

namespace exam {

// The display line of `text` that starts at `pos` in a pane `width`
// columns wide; `pos` moves past it. When fewer than `width` characters
// are left the line is the rest; otherwise it ends at the last break
// character among the next `width`, or, with none, is cut one short of
// the width. (A width below 2 cuts one character, so the text is always
// used up.)
std::string WrapLine(std::string_view text, int width, std::size_t& pos);

// Display line n (from 1); empty when the text is used up first.
std::string NthLine(std::string_view text, int width, int n);

// How many display lines the whole text takes: 0 for an empty text.
int LineCount(std::string_view text, int width);

}  // namespace exam
