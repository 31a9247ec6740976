// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tv/stream_test_support.h"

namespace {

class CollectionTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(TNote::Live, 0) << "a note leaked or was freed twice"; }

  static std::string Texts(const TCollection& c) {
    std::string out;
    c.ForEach([&](TObject* item) { out += item ? static_cast<TNote*>(item)->Text : "-"; });
    return out;
  }
};

TEST_F(CollectionTest, InsertAtAndIndexOf) {
  TCollection c(4, 4);
  auto* a = new TNote("a");
  auto* b = new TNote("b");
  auto* z = new TNote("z");
  EXPECT_TRUE(c.Insert(a));
  EXPECT_TRUE(c.Insert(b));
  EXPECT_TRUE(c.AtInsert(0, z));
  EXPECT_TRUE(c.AtInsert(3, nullptr));
  EXPECT_EQ(Texts(c), "zab-");
  EXPECT_EQ(c.Count(), 4);
  EXPECT_EQ(c.At(1), a);
  EXPECT_EQ(c.IndexOf(b), 2);
  EXPECT_EQ(c.IndexOf(nullptr), 3);

  TNote stranger("s");
  EXPECT_EQ(c.IndexOf(&stranger), -1);
  EXPECT_EQ(c.At(-1), nullptr);
  EXPECT_EQ(c.At(4), nullptr);
  EXPECT_FALSE(c.AtInsert(6, &stranger));
  EXPECT_FALSE(c.AtInsert(-1, &stranger));
  EXPECT_EQ(c.Count(), 4);
}

TEST_F(CollectionTest, DeletingKeepsTheItemFreeingDestroysIt) {
  auto* c = new TCollection(0, 1);
  auto* a = new TNote("a");
  auto* b = new TNote("b");
  auto* d = new TNote("d");
  for (TNote* n : {a, b, d, new TNote("e")}) c->Insert(n);

  c->AtDelete(0);  // a is ours again
  EXPECT_EQ(Texts(*c), "bde");
  EXPECT_EQ(TNote::Live, 4);
  delete a;

  c->AtFree(1);  // d
  c->Free(b);
  EXPECT_EQ(Texts(*c), "e");
  EXPECT_EQ(TNote::Live, 1);

  TNote stranger("s");
  c->Free(&stranger);  // not in the collection: untouched
  c->AtFree(5);
  c->AtDelete(-1);
  EXPECT_EQ(c->Count(), 1);

  c->FreeAll();
  EXPECT_EQ(c->Count(), 0);
  EXPECT_EQ(TNote::Live, 1);  // only the stranger

  c->Insert(new TNote("f"));
  delete c;  // frees what it holds
}

TEST_F(CollectionTest, LimitIsKeptWithinCountAndTheMaximumAndGrowsByDelta) {
  struct Case {
    int limit, delta, inserts, expectedLimit;
  };
  const Case cases[] = {
      {2, 3, 3, 5},           // full at 2, grows by 3
      {0, 0, 2, 2},           // a delta of 0 still grows, one at a time
      {-5, 2, 0, 0},          // below the count
      {20000, 0, 0, 16380},   // above the maximum
      {16379, 10, 16380, 16380},  // growth stops at the maximum
  };
  for (const Case& c : cases) {
    TCollection col(c.limit, c.delta);
    for (int i = 0; i < c.inserts; ++i) ASSERT_TRUE(col.Insert(nullptr));
    EXPECT_EQ(col.Limit(), c.expectedLimit) << c.limit << " " << c.delta;
  }

  TCollection col(10, 5);
  for (int i = 0; i < 3; ++i) col.Insert(nullptr);
  col.SetLimit(1);
  EXPECT_EQ(col.Limit(), 3);
}

TEST_F(CollectionTest, AFullCollectionRefusesAndTheCallerKeepsTheItem) {
  TCollection c(MaxCollectionSize, 0);
  for (int i = 0; i < MaxCollectionSize; ++i) ASSERT_TRUE(c.Insert(nullptr));
  auto* extra = new TNote("x");
  EXPECT_FALSE(c.Insert(extra));
  EXPECT_FALSE(c.AtInsert(0, extra));
  EXPECT_EQ(c.Count(), MaxCollectionSize);
  delete extra;
}

TEST_F(CollectionTest, FirstThatFindsTheFirstMatch) {
  TCollection c(3, 1);
  for (const char* t : {"ab", "cd", "ce"}) c.Insert(new TNote(t));
  auto startsWithC = [](TObject* item) { return static_cast<TNote*>(item)->Text[0] == 'c'; };
  EXPECT_EQ(c.FirstThat(startsWithC), c.At(1));
  EXPECT_EQ(c.FirstThat([](TObject*) { return false; }), nullptr);
}

}  // namespace
