// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TGlossaryEntry: one term of the glossary with its definition, plain text
// in memory. The empty string stands for an absent string.
//
// Stream form: the term, then the definition, each one length byte (plain)
// and its characters XOR a fixed key, one key for terms and another for
// definitions. Glossary files depend on the two keys: never change them.

#include <cstdint>
#include <string>

#include "platform/tv/objects.h"

class TStream;

inline constexpr std::uint16_t GlossaryEntryStreamType = 1281;

class TGlossaryEntry : public TObject {
 public:
  static constexpr std::uint8_t TermKey = 0xA7;
  static constexpr std::uint8_t DefinitionKey = 0x4E;

  TGlossaryEntry() = default;
  TGlossaryEntry(std::string term, std::string definition);
  explicit TGlossaryEntry(TStream& s);
  // A string over 255 characters cannot be written (the stream's stError).
  void Store(TStream& s) const;

  std::string Term;
  std::string Definition;
};
