// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/stream_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tv/collection.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"
#include "platform/tv/stream_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class StreamRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    RegisterViews();
    RegisterMenus();
    RegisterDialogs();
    RegisterApp();
    RegisterStdDlg();
  }
};

TEST_F(StreamRegistryTest, PutWritesTheTypeNumberThenTheFieldsAndGetReadsThemBack) {
  TMemoryStream s;
  TNote note("Hi");
  s.Put(&note);
  EXPECT_EQ(s.Data(), (Bytes{0x29, 0x23, 0x02, 'H', 'i'}));

  s.Seek(0);
  std::unique_ptr<TObject> back(s.Get());
  ASSERT_EQ(s.Status, stOk);
  auto* read = dynamic_cast<TNote*>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Text, "Hi");
}

TEST_F(StreamRegistryTest, AnAbsentObjectIsTypeNumberZero) {
  TMemoryStream s;
  s.Put(nullptr);
  EXPECT_EQ(s.Data(), (Bytes{0, 0}));
  s.Seek(0);
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_EQ(s.Status, stOk);
  EXPECT_EQ(s.GetPos(), 2);
}

TEST_F(StreamRegistryTest, ANumberWithoutALoadableTypeIsAGetError) {
  // Unregistered, and two numbers the framework only keeps taken.
  for (std::uint16_t number : {0x1234, 1, 67}) {
    TMemoryStream s(Bytes{static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8), 0, 0});
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stGetError) << number;
    EXPECT_EQ(s.ErrorInfo, number);
  }
}

TEST_F(StreamRegistryTest, AnObjectOfAnUnregisteredTypeIsAPutError) {
  class TStray : public TObject {};
  TStray stray;
  TMemoryStream s;
  s.Put(&stray);
  EXPECT_EQ(s.Status, stPutError);
  EXPECT_TRUE(s.Data().empty());

  // A registered base does not make a derived type registered.
  class TMyCollection : public TCollection {
    using TCollection::TCollection;
  };
  TMyCollection derived(0, 0);
  TMemoryStream t;
  t.Put(&derived);
  EXPECT_EQ(t.Status, stPutError);
}

TEST_F(StreamRegistryTest, TheFrameworkNumbersAreTakenAndOnlyThose) {
  const std::pair<int, int> ranges[] = {{1, 7}, {10, 20}, {30, 31}, {40, 42}, {50, 52}, {60, 67}};
  for (auto [first, last] : ranges) {
    for (int n = first; n <= last; ++n) EXPECT_NE(FindStreamRec(static_cast<std::uint16_t>(n)), nullptr) << n;
    EXPECT_EQ(FindStreamRec(static_cast<std::uint16_t>(last + 1)), nullptr) << last + 1;
  }
  const TStreamRec* collection = FindStreamRec(50);
  ASSERT_NE(collection, nullptr);
  EXPECT_EQ(collection->Type, &typeid(TCollection));
  EXPECT_EQ(FindStreamRec(typeid(TCollection)), collection);

  // Calling a group's registration again changes nothing.
  RegisterObjects();
  RegisterViews();
  EXPECT_EQ(FindStreamRec(50), collection);
}

class TLateType : public TObject {
 public:
  explicit TLateType(TStream&) {}
  void Store(TStream&) const {}
};

using StreamRegistryDeathTest = StreamRegistryTest;

TEST_F(StreamRegistryDeathTest, ConflictingRegistrationsStopTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(RegisterType(StreamRec<TLateType>(kNoteType, "TLateType")), "9001 .*already taken by TNote");
  EXPECT_DEATH(RegisterType(StreamRec<TNote>(9100, "TNote again")), "already registered as TNote");
  EXPECT_DEATH(RegisterType(StreamRec<TLateType>(5, "TLateType")), "already taken by a framework view");
  EXPECT_DEATH(RegisterType(StreamRec<TLateType>(50, "TLateType")), "already taken by TCollection");
  EXPECT_DEATH(RegisterType(StreamRec<TLateType>(0, "TLateType")), "absent object");
}

}  // namespace
