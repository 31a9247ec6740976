// SPDX-License-Identifier: BSD-2-Clause
// Glossary entries and the glossary collection in their stream form, byte
// for byte, and the byte order of terms.
#include "glossary/glossary_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "glossary/glossary_collection.h"
#include "glossary/glossary_file.h"
#include "glossary/glossary_registration.h"
#include "glossary/glossary_test_support.h"
#include "platform/tv/memory_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using glossary_test::ThreeEntryFile;

TEST(GlossaryEntryTest, KeysAreTheStoredOnes) {
  EXPECT_EQ(TGlossaryEntry::TermKey, glossary_test::kTermKey);
  EXPECT_EQ(TGlossaryEntry::DefinitionKey, glossary_test::kDefinitionKey);
}

TEST(GlossaryEntryTest, ThreeEntryFileReadsInFileOrder) {
  RegisterGlossary();
  TMemoryStream s(ThreeEntryFile());
  GlossaryRead read = ReadGlossary(s);
  ASSERT_NE(read.Glossary, nullptr) << read.Problem;
  const TGlossaryCollection& g = *read.Glossary;
  ASSERT_EQ(g.Count(), 3);
  EXPECT_EQ(g.Limit(), 3);
  EXPECT_FALSE(g.Duplicates);
  EXPECT_EQ(g.EntryAt(0)->Term, "Abstract");
  EXPECT_EQ(g.EntryAt(0)->Definition, "A history of the title.");
  EXPECT_EQ(g.EntryAt(1)->Term, "Acre");
  EXPECT_EQ(g.EntryAt(1)->Definition, "43,560 square feet.");
  EXPECT_EQ(g.EntryAt(2)->Term, "Zoning");
  EXPECT_EQ(g.EntryAt(2)->Definition, "Public rules on land use.");
  EXPECT_EQ(s.GetPos(), s.GetSize());
}

TEST(GlossaryEntryTest, ThreeEntriesWriteTheHandMadeBytes) {
  RegisterGlossary();
  TGlossaryCollection g(3, 0);
  // Inserted out of order: the collection sorts them.
  g.Insert(new TGlossaryEntry("Zoning", "Public rules on land use."));
  g.Insert(new TGlossaryEntry("Abstract", "A history of the title."));
  g.Insert(new TGlossaryEntry("Acre", "43,560 square feet."));
  TMemoryStream s;
  s.Put(&g);
  ASSERT_EQ(s.Status, stOk);
  EXPECT_EQ(s.Data(), ThreeEntryFile());
  EXPECT_EQ(g.EntryAt(0)->Term, "Abstract");  // the plain text stays
}

TEST(GlossaryEntryTest, StoreAndLoadGiveTheSameStrings) {
  const struct {
    std::string term, definition;
  } cases[] = {
      {"Acre", "43,560 square feet."},
      {"", ""},  // both absent: two zero length bytes
      {std::string(255, 'T'), std::string(255, 'd')},
      {"\xA7", "\x4E"},  // characters equal to their keys: stored as 0
  };
  for (const auto& c : cases) {
    const TGlossaryEntry entry(c.term, c.definition);
    TMemoryStream out;
    entry.Store(out);
    ASSERT_EQ(out.Status, stOk);
    EXPECT_EQ(out.Data().size(), 2 + c.term.size() + c.definition.size());
    EXPECT_EQ(out.Data()[0], c.term.size());
    TMemoryStream in(out.Data());
    const TGlossaryEntry back(in);
    EXPECT_EQ(back.Term, c.term);
    EXPECT_EQ(back.Definition, c.definition);
    EXPECT_EQ(entry.Term, c.term);
  }
  TMemoryStream keyed;
  TGlossaryEntry("\xA7", "\x4E").Store(keyed);
  EXPECT_EQ(keyed.Data(), (Bytes{1, 0, 1, 0}));
}

TEST(GlossaryEntryTest, ATermOver255CharactersIsAWriteError) {
  TMemoryStream s;
  TGlossaryEntry(std::string(256, 'a'), "").Store(s);
  EXPECT_EQ(s.Status, stError);
}

TEST(GlossaryCollectionTest, TermsCompareAsUnsignedBytes) {
  const struct {
    std::string a, b;
    int result;
  } cases[] = {
      {"Acre", "Acre", 0},
      {"Abstract", "Acre", -1},
      {"Zoning", "acre", -1},  // every capital before every small letter
      {"Acre", "Acres", -1},   // the shorter is the lesser
      {"", "A", -1},
      {"z", "\x80", -1},  // bytes above 127 sort last
      {"b", "a", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareTerms(c.a, c.b), c.result) << c.a << " / " << c.b;
    EXPECT_EQ(CompareTerms(c.b, c.a), -c.result) << c.b << " / " << c.a;
  }
}

TEST(GlossaryCollectionTest, SearchFindsTheFirstTermNotLess) {
  TGlossaryCollection g(4, 0);
  for (const char* t : {"Acre", "Zoning", "Abstract", "acre"}) g.Insert(new TGlossaryEntry(t, "x"));
  const struct {
    std::string key;
    int index;
    bool found;
  } cases[] = {{"Acre", 1, true}, {"Ab", 0, false}, {"B", 2, false}, {"acre", 3, true}, {"b", 4, false}};
  for (const auto& c : cases) {
    int index = -1;
    EXPECT_EQ(g.Search(&c.key, index), c.found) << c.key;
    EXPECT_EQ(index, c.index) << c.key;
  }
}

TEST(GlossaryCollectionTest, AnItemThatIsNoEntryHasTheEmptyKey) {
  TGlossaryCollection g(1, 0);
  const TObject other;
  EXPECT_EQ(*static_cast<const std::string*>(g.KeyOf(&other)), "");
  EXPECT_EQ(*static_cast<const std::string*>(g.KeyOf(nullptr)), "");
}

}  // namespace
