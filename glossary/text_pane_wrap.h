// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// How the glossary's text panes cut a term or a definition into display
// lines, for the panes and for the content compiler's "does it fit" check.
//
// Break characters are space (32), carriage return (13) and line feed (10);
// they are break opportunities only, never forced breaks. A line keeps the
// break character it ends at, except that a final carriage return is
// dropped (it is still used up).

#include <cstddef>
#include <string>
#include <string_view>

namespace glossary {

// The display line of `text` that starts at `pos` in a pane `width`
// columns wide; `pos` moves past it. With fewer than `width` characters
// left the line is the rest; otherwise (exactly `width` left included) it
// runs up to the last break character among the next `width`, or, with
// none, is the next width - 1 characters. (A width below 2 takes one
// character, so the text is always used up.)
std::string WrapLine(std::string_view text, int width, std::size_t& pos);

// Display line n (from 1), wrapping from the beginning of the text; empty
// once the text is used up.
std::string LineAt(std::string_view text, int width, int n);

// How many display lines the whole text takes: 0 for an empty text.
int LineCount(std::string_view text, int width);

}  // namespace glossary
