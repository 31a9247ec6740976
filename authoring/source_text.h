// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Reading a content source: UTF-8 lines converted to code page 437, with
// their line numbers. A character that code page 437 lacks is an error
// naming the file and line; so is invalid UTF-8 or a control character
// (tabs included: indentation is by spaces).

#include <string>
#include <vector>

#include "authoring/diagnostics.h"

namespace authoring {

struct SourceLine {
  int Number = 0;     // 1-based
  std::string Text;   // code-page-437 bytes, without the line end
};

struct SourceFile {
  std::string Path;
  std::vector<SourceLine> Lines;
};

// Reads and converts a whole file; errors go to `diagnostics`. A missing
// file is an error too (callers that allow it check first).
SourceFile ReadSource(const std::string& path, Diagnostics& diagnostics);

// Converts UTF-8 text (no line ends) to code page 437.
std::string Utf8ToCp437(const std::string& utf8, const std::string& file, int line, Diagnostics& diagnostics);

// Code page 437 back to UTF-8, for `dump`.
std::string Cp437ToUtf8(const std::string& cp437);

}  // namespace authoring
