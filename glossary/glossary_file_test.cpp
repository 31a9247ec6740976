// SPDX-License-Identifier: BSD-2-Clause
// The start-up load of the glossary file, and every file it must refuse.
#include "glossary/glossary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "glossary/glossary_entry.h"
#include "glossary/glossary_registration.h"
#include "glossary/glossary_test_support.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"
#include "platform/tv/stream_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using glossary_test::ThreeEntryFile;

class GlossaryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjects();
    RegisterGlossary();
  }
  ScratchDir dir_;
};

TEST_F(GlossaryFileTest, LoadsTheFileWhateverItsLetterCase) {
  dir_.WriteFile("GLOSSARY.STM", ThreeEntryFile());
  const GlossaryLoad load = LoadGlossary(dir_.Path(GlossaryFileName));
  ASSERT_NE(load.Glossary, nullptr);
  EXPECT_EQ(load.Error, "");
  EXPECT_EQ(load.Glossary->Count(), 3);
}

TEST_F(GlossaryFileTest, AReadOnlyFileLoads) {
  dir_.WriteFile("Glossary.stm", ThreeEntryFile());
  ASSERT_EQ(chmod(dir_.Path("Glossary.stm").c_str(), 0444), 0);
  EXPECT_NE(LoadGlossary(dir_.Path("Glossary.stm")).Glossary, nullptr);
}

TEST_F(GlossaryFileTest, AnEmptyGlossaryLoads) {
  dir_.WriteFile("Glossary.stm", {0x02, 0x05, 0, 0, 0, 0, 0, 0, 0});
  const GlossaryLoad load = LoadGlossary(dir_.Path("Glossary.stm"));
  ASSERT_NE(load.Glossary, nullptr);
  EXPECT_EQ(load.Glossary->Count(), 0);
}

TEST_F(GlossaryFileTest, BytesBehindTheCollectionAreIgnored) {
  Bytes b = ThreeEntryFile();
  b.insert(b.end(), {'x', 0, 0xFF, 7});
  dir_.WriteFile("Glossary.stm", b);
  const GlossaryLoad load = LoadGlossary(dir_.Path("Glossary.stm"));
  ASSERT_NE(load.Glossary, nullptr);
  EXPECT_EQ(load.Error, "");
  EXPECT_EQ(load.Glossary->Count(), 3);
}

TEST_F(GlossaryFileTest, AnUnsortedFileLoadsInFileOrder) {
  Bytes b = {0x02, 0x05, 2, 0, 2, 0, 0, 0};
  glossary_test::AppendEntry(b, "Zoning", "z");
  glossary_test::AppendEntry(b, "Acre", "a");
  b.push_back(0);
  TMemoryStream s(b);
  const GlossaryRead read = ReadGlossary(s);
  ASSERT_NE(read.Glossary, nullptr);
  EXPECT_EQ(read.Glossary->EntryAt(0)->Term, "Zoning");
}

TEST_F(GlossaryFileTest, UnfitFilesStopTheProgramWithItsMessage) {
  Bytes unknownFirst = ThreeEntryFile();
  unknownFirst[0] = 0x7F;  // type 1407: nothing has it
  Bytes unknownEntry = ThreeEntryFile();
  unknownEntry[8] = 0x00;  // the first entry's type becomes 1280, a pane with no stream form
  Bytes absentEntry = {0x02, 0x05, 1, 0, 1, 0, 0, 0, 0x00, 0x00, 0x00};
  Bytes otherItem = {0x02, 0x05, 1, 0, 1, 0, 0, 0, 0x32, 0x00, 0, 0, 0, 0, 0, 0, 0x00};  // an empty collection
  Bytes plainCollection = ThreeEntryFile();
  plainCollection[0] = 0x32;  // type 50: a collection, but not the glossary
  plainCollection[1] = 0x00;
  Bytes tooMany = {0x02, 0x05, 0xFD, 0x3F, 0, 0, 0, 0};  // Count 16,381
  Bytes cutShort = ThreeEntryFile();
  cutShort.pop_back();

  const struct {
    const char* name;
    Bytes bytes;  // empty: no file
    std::string problem;
  } cases[] = {
      {"missing", {}, ""},
      {"cut short", cutShort, "the data is cut short or unreadable"},
      {"unknown first type", unknownFirst, "the data is cut short or unreadable"},
      {"reserved entry type", unknownEntry, "the data is cut short or unreadable"},
      {"count over the limit", tooMany, "the data is cut short or unreadable"},
      {"null object", {0x00, 0x00}, "the file holds no glossary collection"},
      {"plain collection", plainCollection, "the file holds no glossary collection"},
      {"absent entry", absentEntry, "item 1 is not a glossary entry"},
      {"item of another type", otherItem, "item 1 is not a glossary entry"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.Path(std::string(c.name) + ".stm");
    if (!c.bytes.empty()) {
      dir_.WriteFile(std::string(c.name) + ".stm", c.bytes);
      TMemoryStream s(c.bytes);
      const GlossaryRead read = ReadGlossary(s);
      EXPECT_EQ(read.Glossary, nullptr);
      EXPECT_EQ(read.Problem, c.problem);
    }
    const GlossaryLoad load = LoadGlossary(path);
    EXPECT_EQ(load.Glossary, nullptr);
    EXPECT_EQ(load.Error, "Error loading GLOSSARY.STM");
  }
}

// The largest glossary, some megabytes, read from its file through the
// buffer: entries of every length (0 to 255 bytes of each string, so that
// they straddle the buffer's refills at every offset) come back byte for
// byte, the Duplicates byte at the very end is read, and the same file one
// byte short is refused.
TEST_F(GlossaryFileTest, TheLargestFileLoadsWholeThroughItsBuffer) {
  const auto termOf = [](int i) {
    std::string term = "T" + std::to_string(100000 + i);
    term.resize(static_cast<std::size_t>(7 + i % 249), static_cast<char>('a' + i % 26));
    return term;
  };
  const auto definitionOf = [](int i) {
    return std::string(static_cast<std::size_t>(i * 7 % 256), static_cast<char>(1 + i % 254));
  };
  Bytes b = {0x02, 0x05, 0xFC, 0x3F, 0xFC, 0x3F, 0, 0};  // Count and Limit 16,380
  for (int i = 0; i < MaxCollectionSize; ++i)
    glossary_test::AppendEntry(b, termOf(i).c_str(), definitionOf(i).c_str());
  b.push_back(1);  // Duplicates
  ASSERT_GT(b.size(), 20 * GlossaryReadBuffer);
  dir_.WriteFile("Glossary.stm", b);
  const GlossaryLoad load = LoadGlossary(dir_.Path("Glossary.stm"));
  ASSERT_NE(load.Glossary, nullptr);
  ASSERT_EQ(load.Glossary->Count(), MaxCollectionSize);
  EXPECT_TRUE(load.Glossary->Duplicates);
  for (int i = 0; i < MaxCollectionSize; ++i) {
    const TGlossaryEntry* entry = load.Glossary->EntryAt(i);
    ASSERT_EQ(entry->Term, termOf(i)) << i;
    // A definition of length 0 is written as no bytes, and AppendEntry
    // stops at the first zero byte, which definitionOf never holds.
    ASSERT_EQ(entry->Definition, definitionOf(i)) << i;
  }

  b.pop_back();
  dir_.WriteFile("Short.stm", b);
  EXPECT_EQ(LoadGlossary(dir_.Path("Short.stm")).Glossary, nullptr);
}

// Cut short anywhere, the file is refused cleanly.
TEST_F(GlossaryFileTest, EveryTruncationIsAnError) {
  const Bytes whole = ThreeEntryFile();
  for (std::size_t n = 0; n < whole.size(); ++n) {
    TMemoryStream s(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_EQ(ReadGlossary(s).Glossary, nullptr) << n;
  }
}

TEST_F(GlossaryFileTest, RegistrationKeepsTheViewNumbersTaken) {
  RegisterGlossary();  // a second call does nothing
  for (std::uint16_t n = 1280; n <= 1286; ++n) ASSERT_NE(FindStreamRec(n), nullptr) << n;
  for (std::uint16_t n : {1280, 1283, 1284, 1285, 1286}) {
    TMemoryStream s(Bytes{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8)});
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stGetError) << n;
  }
}

}  // namespace
