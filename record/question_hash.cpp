// SPDX-License-Identifier: BSD-2-Clause
#include "record/question_hash.h"

namespace record {

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash) {
  constexpr std::uint64_t kPrime = 0x100000001b3ULL;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kPrime;
  }
  return hash;
}

std::uint64_t QuestionHash(const std::array<std::string_view, 7>& fields) {
  std::uint64_t hash = kFnvOffsetBasis;
  for (std::string_view field : fields) {
    const auto size = static_cast<std::uint32_t>(field.size());
    const char length[4] = {static_cast<char>(size & 0xFF), static_cast<char>((size >> 8) & 0xFF),
                            static_cast<char>((size >> 16) & 0xFF), static_cast<char>(size >> 24)};
    hash = Fnv1a64(std::string_view(length, 4), hash);
    hash = Fnv1a64(field, hash);
  }
  return hash;
}

}  // namespace record
