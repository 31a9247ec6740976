// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/sorted_collection.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/tv/stream_test_support.h"

namespace {

class SortedCollectionTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(TNote::Live, 0); }

  static std::string Texts(const TCollection& c) {
    std::string out;
    c.ForEach([&](TObject* item) { out += static_cast<TNote*>(item)->Text; });
    return out;
  }
};

TEST_F(SortedCollectionTest, SearchGivesTheFirstKeyNotLessAndWhetherItIsEqual) {
  TNoteIndex index(4, 4);
  index.Duplicates = true;
  for (const char* t : {"b", "d", "d", "f"}) ASSERT_TRUE(index.Insert(new TNote(t)));

  struct Case {
    std::string key;
    int index;
    bool found;
  };
  const Case cases[] = {
      {"b", 0, true},   // first
      {"f", 3, true},   // last
      {"c", 1, false},  // between
      {"a", 0, false},  // before all
      {"g", 4, false},  // after all
      {"d", 1, true},   // the first of two equal keys
  };
  for (const Case& c : cases) {
    int i = -1;
    EXPECT_EQ(index.Search(&c.key, i), c.found) << c.key;
    EXPECT_EQ(i, c.index) << c.key;
  }

  TNoteIndex empty(0, 1);
  const std::string key = "b";
  int i = -1;
  EXPECT_FALSE(empty.Search(&key, i));
  EXPECT_EQ(i, 0);
}

TEST_F(SortedCollectionTest, InsertKeepsOrderAndHonoursDuplicates) {
  TNoteIndex index(0, 4);
  for (const char* t : {"f", "b", "d", "Z"}) ASSERT_TRUE(index.Insert(new TNote(t)));
  EXPECT_EQ(Texts(index), "Zbdf");  // byte order: capitals first

  auto* again = new TNote("d");
  EXPECT_FALSE(index.Insert(again));  // refused; still ours
  EXPECT_EQ(index.Count(), 4);

  index.Duplicates = true;
  ASSERT_TRUE(index.Insert(again));
  EXPECT_EQ(index.At(3), again);  // after the equal key already there
  EXPECT_EQ(Texts(index), "Zbddf");
}

TEST_F(SortedCollectionTest, IndexOfFindsTheItemItselfAmongEqualKeys) {
  TNoteIndex index(0, 4);
  index.Duplicates = true;
  auto* d1 = new TNote("d");
  auto* d2 = new TNote("d");
  for (TNote* n : {new TNote("b"), d1, d2, new TNote("f")}) index.Insert(n);
  EXPECT_EQ(index.IndexOf(d1), 1);
  EXPECT_EQ(index.IndexOf(d2), 2);
  TNote lookalike("d");
  EXPECT_EQ(index.IndexOf(&lookalike), -1);
}

}  // namespace
