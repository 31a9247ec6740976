// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The glossary window's own commands: broadcasts from the term list to the
// two panes whenever the focused term changes. InfoPtr points to the
// focused entry's string (a const std::string*), or is null when that
// string is empty; a receiver copies what it shows.

#include <cstdint>

constexpr std::uint16_t cmShowDefinition = 71;  // the entry's definition, for TDefinitionPane
constexpr std::uint16_t cmShowTerm = 72;        // the entry's term, for TTermPane
