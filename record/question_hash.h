// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// How the study record knows a question: its bank and a 64-bit hash of its
// seven fields. Reordering a bank keeps a question's history; changing any
// character of it makes a new question. The hash depends on the bytes
// alone, so every machine gives the same number for the same text.

#include <array>
#include <cstdint>
#include <string_view>

namespace record {

// FNV-1a, 64 bits, over `bytes`, continuing from `hash`.
inline constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ULL;
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = kFnvOffsetBasis);

// FNV-1a over the fields in order (question, its continuation, answers A
// to D, the correct answer), each as its length in four bytes, least
// significant first, then its bytes: no two different questions give the
// same byte string.
std::uint64_t QuestionHash(const std::array<std::string_view, 7>& fields);

}  // namespace record
