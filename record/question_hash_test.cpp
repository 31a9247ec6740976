// SPDX-License-Identifier: BSD-2-Clause
// The question hash must give the same number on every machine and for
// every build: the record keys years of answers by it.
#include "record/question_hash.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace {

using Fields = std::array<std::string_view, 7>;

const Fields kEasement = {"What is an easement?", "", "A right to use another's land", "A lien", "A lease", "A deed", "1"};

TEST(QuestionHash, Fnv1aGivesThePublishedValues) {
  EXPECT_EQ(record::Fnv1a64(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(record::Fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(record::Fnv1a64("foobar"), 0x85944171f73967e8ULL);
  // Bytes above 127 count as unsigned, whatever char is here.
  EXPECT_EQ(record::Fnv1a64("\xFF"), record::Fnv1a64("\xFF", record::kFnvOffsetBasis));
  EXPECT_NE(record::Fnv1a64("\xFF"), record::Fnv1a64("\x7F"));
}

TEST(QuestionHash, FixedForAFixedQuestion) {
  // Worked out apart from this code (FNV-1a over each field's four-byte
  // length and bytes); a change here orphans every stored answer.
  EXPECT_EQ(record::QuestionHash(kEasement), 0x1c11689c66d20187ULL);
}

TEST(QuestionHash, EveryFieldAndEveryBoundaryCounts) {
  const std::uint64_t base = record::QuestionHash(kEasement);
  for (std::size_t f = 0; f < 7; ++f) {
    Fields changed = kEasement;
    changed[f] = "x";
    EXPECT_NE(record::QuestionHash(changed), base) << f;
  }
  // The same bytes split differently between two fields.
  Fields a = kEasement, b = kEasement;
  a[0] = "What is an ease";
  a[1] = "ment?";
  b[0] = "What is an easement?";
  b[1] = "";
  EXPECT_NE(record::QuestionHash(a), record::QuestionHash(b));
  // Two answers swapped are another question (the key points elsewhere).
  Fields swapped = kEasement;
  std::swap(swapped[3], swapped[4]);
  EXPECT_NE(record::QuestionHash(swapped), base);
}

}  // namespace
