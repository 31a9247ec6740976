// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The hand-made glossary file of the tests: three entries, Abstract, Acre
// and Zoning, Duplicates 0, every byte written out.

#include <cstdint>
#include <vector>

namespace glossary_test {

// The keys as glossary files know them.
constexpr std::uint8_t kTermKey = 0xA7;
constexpr std::uint8_t kDefinitionKey = 0x4E;

inline std::vector<std::uint8_t> Scrambled(const char* text, std::uint8_t key) {
  std::vector<std::uint8_t> out;
  for (const char* p = text; *p; ++p) out.push_back(static_cast<std::uint8_t>(*p) ^ key);
  return out;
}

inline void AppendEntry(std::vector<std::uint8_t>& b, const char* term, const char* definition) {
  b.insert(b.end(), {0x01, 0x05});  // type 1281
  const auto t = Scrambled(term, kTermKey);
  b.push_back(static_cast<std::uint8_t>(t.size()));
  b.insert(b.end(), t.begin(), t.end());
  const auto d = Scrambled(definition, kDefinitionKey);
  b.push_back(static_cast<std::uint8_t>(d.size()));
  b.insert(b.end(), d.begin(), d.end());
}

inline std::vector<std::uint8_t> ThreeEntryFile() {
  std::vector<std::uint8_t> b = {0x02, 0x05,   // type 1282
                                 0x03, 0x00,   // Count 3
                                 0x03, 0x00,   // Limit 3
                                 0x00, 0x00};  // Delta 0
  AppendEntry(b, "Abstract", "A history of the title.");
  AppendEntry(b, "Acre", "43,560 square feet.");
  AppendEntry(b, "Zoning", "Public rules on land use.");
  b.push_back(0x00);  // Duplicates
  return b;
}

}  // namespace glossary_test
