// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The glossary's source (content/glossary.txt) to the glossary file
// (glossary.stm) and back.
//
//   Abstract of title
//       A condensed history of the title to a parcel of land, listing
//       every recorded transfer and encumbrance.
//
// A term is a line that begins in column 1, taken as written; its
// definition follows on lines indented by at least one space, joined with
// one space. Blank lines and comment lines (";") may stand anywhere. Terms
// begin with a capital letter A to Z and are unique, also ignoring letter
// case; the compiler sorts them in the program's byte order. A term fits
// 28 x 2 and a definition 28 x 15 as the glossary panes wrap them, and
// neither is over 255 characters.

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/diagnostics.h"
#include "authoring/source_text.h"

namespace authoring {

// Compiles the glossary. Every broken rule is an error naming the file and
// the line; with any error it returns false and leaves `fileBytes` alone.
bool CompileGlossary(const std::string& sourcePath, Diagnostics& diagnostics, std::vector<std::uint8_t>& fileBytes);
// The same over a source already read.
bool CompileGlossary(const SourceFile& source, Diagnostics& diagnostics, std::vector<std::uint8_t>& fileBytes);

// A glossary file as source text (UTF-8), in file order; compiling that
// gives the same bytes for a file the compiler wrote. On an unreadable file,
// or text that source cannot hold (an empty term, a term beginning with a
// space or ";", a definition beginning with a space, character 0), returns
// "" with errors in `diagnostics`.
std::string DumpGlossaryFile(const std::vector<std::uint8_t>& fileBytes, const std::string& fileName,
                             Diagnostics& diagnostics);

}  // namespace authoring
