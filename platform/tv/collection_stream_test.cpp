// SPDX-License-Identifier: BSD-2-Clause
// The stream form of collections, byte for byte, through memory and files,
// and what bad data does to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tv/buf_stream.h"
#include "platform/tv/collection.h"
#include "platform/tv/dos_stream.h"
#include "platform/tv/memory_stream.h"
#include "platform/tv/stream_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A collection (type 50) of two notes, limit 10, delta 5.
const Bytes kTwoNotes = {
    0x32, 0x00, 0x02, 0x00, 0x0A, 0x00, 0x05, 0x00,  // type, count, limit, delta
    0x29, 0x23, 0x02, 'H',  'i',                     // note "Hi"
    0x29, 0x23, 0x02, 'Y',  'o',                     // note "Yo"
};

// A sorted note index (type 9002) of two notes, limit 4, delta 2, Duplicates.
const Bytes kSortedNotes = {
    0x2A, 0x23, 0x02, 0x00, 0x04, 0x00, 0x02, 0x00,     // type, count, limit, delta
    0x29, 0x23, 0x04, 'A',  'c',  'r',  'e',            // note "Acre"
    0x29, 0x23, 0x06, 'Z',  'o',  'n',  'i',  'n', 'g',  // note "Zoning"
    0x01,                                               // Duplicates
};

std::string Texts(const TCollection& c) {
  std::string out;
  c.ForEach([&](TObject* item) { out += item ? static_cast<TNote*>(item)->Text + ";" : "-;"; });
  return out;
}

// ---- Round trips through each kind of stream

enum class Medium { Memory, DosFile, BufFile, TinyBufFile };

class CollectionLayoutTest : public ::testing::TestWithParam<Medium> {
 protected:
  void SetUp() override { RegisterTestTypes(); }
  void TearDown() override { EXPECT_EQ(TNote::Live, 0); }

  std::unique_ptr<TStream> Open(std::uint16_t mode) {
    const std::string file = dir_.Path("coll.stm");
    switch (GetParam()) {
      case Medium::Memory: return std::make_unique<TMemoryStream>(memory_);
      case Medium::DosFile: return std::make_unique<TDosStream>(file, mode);
      case Medium::BufFile: return std::make_unique<TBufStream>(file, mode, 1024);
      case Medium::TinyBufFile: return std::make_unique<TBufStream>(file, mode, 3);
    }
    return nullptr;
  }

  // What Put writes for `object`, as the medium holds it afterwards.
  Bytes PutBytes(const TObject* object) {
    auto s = Open(stCreate);
    s->Put(object);
    EXPECT_EQ(s->Status, stOk);
    if (GetParam() == Medium::Memory) return static_cast<TMemoryStream&>(*s).Data();
    s.reset();  // closes the file
    return dir_.ReadFile("coll.stm");
  }

  std::unique_ptr<TObject> GetFrom(const Bytes& bytes) {
    memory_ = bytes;
    dir_.WriteFile("coll.stm", bytes);
    auto s = Open(stOpenRead);
    std::unique_ptr<TObject> object(s->Get());
    EXPECT_EQ(s->Status, stOk);
    EXPECT_EQ(s->GetPos(), static_cast<std::int64_t>(bytes.size()));
    return object;
  }

  ScratchDir dir_;
  Bytes memory_;
};

TEST_P(CollectionLayoutTest, ACollectionOfTwoNotes) {
  TCollection c(10, 5);
  c.Insert(new TNote("Hi"));
  c.Insert(new TNote("Yo"));
  EXPECT_EQ(PutBytes(&c), kTwoNotes);

  auto object = GetFrom(kTwoNotes);
  auto* back = dynamic_cast<TCollection*>(object.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Texts(*back), "Hi;Yo;");
  EXPECT_EQ(back->Limit(), 10);
  EXPECT_EQ(back->Delta(), 5);
}

TEST_P(CollectionLayoutTest, ASortedCollectionEndsWithItsDuplicatesByte) {
  TNoteIndex index(4, 2);
  index.Duplicates = true;
  index.Insert(new TNote("Zoning"));
  index.Insert(new TNote("Acre"));
  EXPECT_EQ(PutBytes(&index), kSortedNotes);

  auto object = GetFrom(kSortedNotes);
  auto* back = dynamic_cast<TNoteIndex*>(object.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Texts(*back), "Acre;Zoning;");
  EXPECT_TRUE(back->Duplicates);

  back->Duplicates = false;
  Bytes expected = kSortedNotes;
  expected.back() = 0x00;
  EXPECT_EQ(PutBytes(back), expected);
}

TEST_P(CollectionLayoutTest, AnAbsentItemIsTypeNumberZero) {
  TCollection c(2, 0);
  c.Insert(nullptr);
  c.Insert(new TNote(""));
  const Bytes expected = {0x32, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x29, 0x23, 0x00};
  EXPECT_EQ(PutBytes(&c), expected);

  auto object = GetFrom(expected);
  auto* back = dynamic_cast<TCollection*>(object.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Texts(*back), "-;;");
}

std::string MediumName(const ::testing::TestParamInfo<Medium>& param) {
  static const char* const kNames[] = {"Memory", "DosFile", "BufFile", "TinyBufFile"};
  return kNames[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Media, CollectionLayoutTest,
                         ::testing::Values(Medium::Memory, Medium::DosFile, Medium::BufFile, Medium::TinyBufFile),
                         MediumName);

// ---- Reading: what the loader keeps and what it refuses

class CollectionLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestTypes(); }
  void TearDown() override { EXPECT_EQ(TNote::Live, 0); }
};

TEST_F(CollectionLoadTest, ASortedCollectionKeepsTheOrderOfTheFile) {
  const Bytes unsorted = {0x2A, 0x23, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x29, 0x23, 0x01,
                          'Z',  0x29, 0x23, 0x01, 'A',  0x00};
  TMemoryStream s(unsorted);
  std::unique_ptr<TObject> object(s.Get());
  auto* index = dynamic_cast<TNoteIndex*>(object.get());
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(Texts(*index), "Z;A;");
  EXPECT_FALSE(index->Duplicates);
  // Found even though the search cannot find it where it stands.
  EXPECT_EQ(index->IndexOf(index->At(0)), 0);
  EXPECT_EQ(index->IndexOf(index->At(1)), 1);
}

TEST_F(CollectionLoadTest, TheLimitReadIsKeptWithinTheCountAndTheMaximum) {
  const std::pair<std::int16_t, int> cases[] = {
      {-1, 1}, {0, 1}, {1, 1}, {100, 100}, {16380, 16380}, {16381, 16380}, {32767, 16380},
  };
  for (auto [limit, expected] : cases) {
    const auto l = static_cast<std::uint16_t>(limit);
    TMemoryStream s(Bytes{0x32, 0x00, 0x01, 0x00, static_cast<std::uint8_t>(l), static_cast<std::uint8_t>(l >> 8), 0x00,
                          0x00, 0x00, 0x00});
    std::unique_ptr<TObject> object(s.Get());
    auto* c = dynamic_cast<TCollection*>(object.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s.Status, stOk) << limit;
    EXPECT_EQ(c->Limit(), expected) << limit;
  }
}

TEST_F(CollectionLoadTest, BadDataEndsInAnErrorStatusAndAnObjectSafeToDestroy) {
  struct Case {
    const char* what;
    Bytes bytes;
    int status;
    int errorInfo;
  };
  const Case cases[] = {
      {"no data", {}, stReadError, 0},
      {"a header cut short", {0x32, 0x00, 0x02, 0x00}, stReadError, 0},
      {"an item cut short", {0x32, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x29, 0x23, 0x02, 'H', 'i', 0x29},
       stReadError, 0},
      {"a string longer than the rest", {0x32, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x29, 0x23, 0x05, 'a', 'b'},
       stReadError, 0},
      {"a type number no type has", {0x34, 0x12, 0x00, 0x00}, stGetError, 0x1234},
      {"an item of a type no type has", {0x32, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x34, 0x12}, stGetError,
       0x1234},
      {"an item of a number only kept taken", {0x32, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x07, 0x00},
       stGetError, 7},
      {"a negative count", {0x32, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}, stError, -1},
      {"a count above 16380", {0x32, 0x00, 0xFD, 0x3F, 0xFF, 0x7F, 0x00, 0x00}, stError, 16381},
      {"a count of 16380 and the data ends", {0x32, 0x00, 0xFC, 0x3F, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00},
       stReadError, 0},
      {"a limit of 32767 and the data ends", {0x32, 0x00, 0x01, 0x00, 0xFF, 0x7F, 0x00, 0x00}, stReadError, 0},
      {"a sorted collection without its Duplicates byte", {0x2A, 0x23, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
       stReadError, 0},
  };
  for (const Case& c : cases) {
    TMemoryStream s(c.bytes);
    delete s.Get();
    EXPECT_EQ(s.Status, c.status) << c.what;
    EXPECT_EQ(s.ErrorInfo, c.errorInfo) << c.what;
  }
}

TEST_F(CollectionLoadTest, EveryCutOfAValidFileIsAReadError) {
  for (std::size_t cut = 0; cut < kSortedNotes.size(); ++cut) {
    TMemoryStream s(Bytes(kSortedNotes.begin(), kSortedNotes.begin() + static_cast<std::ptrdiff_t>(cut)));
    std::unique_ptr<TObject> object(s.Get());
    EXPECT_EQ(s.Status, stReadError) << cut;
    if (auto* c = dynamic_cast<TCollection*>(object.get())) {
      EXPECT_LE(c->Count(), 2) << cut;
    }
  }
}

TEST_F(CollectionLoadTest, NestingIsReadUpToALimitAndNoFurther) {
  const Bytes level = {0x32, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00};  // a collection of one item
  auto nested = [&](int depth) {
    Bytes bytes;
    for (int i = 0; i < depth; ++i) bytes.insert(bytes.end(), level.begin(), level.end());
    bytes.insert(bytes.end(), {0x00, 0x00});  // the innermost item is absent
    return bytes;
  };

  TMemoryStream fine(nested(TStream::MaxGetDepth));
  delete fine.Get();
  EXPECT_EQ(fine.Status, stOk);

  // Far deeper than any call stack would take without the limit.
  TMemoryStream deep(nested(200000));
  delete deep.Get();
  EXPECT_EQ(deep.Status, stGetError);
  EXPECT_EQ(deep.ErrorInfo, 50);
}

TEST_F(CollectionLoadTest, AnItemOfAnUnregisteredTypeIsAPutError) {
  class TStray : public TObject {};
  TCollection c(1, 0);
  c.Insert(new TStray);
  TMemoryStream s;
  s.Put(&c);
  EXPECT_EQ(s.Status, stPutError);
}

}  // namespace
