// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The text of one topic in source form, and back.
//
//   |A line shown as written        (paragraph, wrap 0; CR after each line)
//   <blank line>                    (an empty line; joins the lines above)
//   Running text, lines joined      (paragraph, wrap set: the lines joined
//   with one space.                  with one space, then one CR)
//   See {shown text:target}.        (a cross reference to a topic)
//
// Consecutive `|` and blank lines make one paragraph shown as written,
// consecutive text lines one wrapped paragraph. `;` at the start of a line
// is a comment. `\\`, `\{`, `\}` stand for the characters anywhere; `\.`,
// `\;`, `\|` too, for a text line that must begin with one. Trailing spaces
// of text lines and blank lines at the end of a topic are dropped.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/diagnostics.h"
#include "authoring/source_text.h"
#include "course/topic_text.h"

namespace authoring {

struct CompiledTopic {
  std::unique_ptr<TTopicText> Topic;  // always set; partial after errors
  // The source line of each byte of the topic's text, for errors about
  // what the text looks like on screen.
  std::vector<int> LineOfByte;
};

// A reference target (a topic number or an alias) to its topic number, or
// nothing when no topic has it.
using TargetResolver = std::function<std::optional<int>(std::string_view target)>;

// Compiles the body lines of one topic (what follows its `.topic` line).
CompiledTopic CompileTopicBody(const std::vector<SourceLine>& lines, const std::string& file,
                               const TargetResolver& resolve, Diagnostics& diagnostics);

// The source line where each screen line of the topic begins, as the
// topic wraps at its current width (TTopicText::SetWrapWidth); one entry
// per line LineAt gives.
std::vector<int> SourceLinesOfScreenLines(const CompiledTopic& compiled);

// The body lines (code page 437) that compile to `topic`, as near as source
// can come; whether it comes exactly is for the caller to check by
// compiling them again.
std::vector<std::string> DumpTopicBody(const TTopicText& topic);

}  // namespace authoring
