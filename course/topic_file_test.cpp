// SPDX-License-Identifier: BSD-2-Clause
// Topic files byte for byte: the empty file a new reader writes, a topic
// with two paragraphs and a cross reference, lookups that find nothing, and
// damaged or cut-off files, which give the substitute page.
#include "course/topic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "course/context_help_file.h"
#include "course/course_file.h"
#include "course/topic_file_test_support.h"
#include "course/topic_registration.h"
#include "platform/tv/dos_stream.h"
#include "platform/tv/memory_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kEmptyFile = {
    0x46, 0x42, 0x48, 0x46,  // FBHF
    0x08, 0x00, 0x00, 0x00,  // size - 8
    0x0C, 0x00, 0x00, 0x00,  // index at 12
    0x11, 0x27, 0x00, 0x00,  // TTopicIndex, count 0
};

// Topic 3: "Title" shown as it is, then "See estates now." wrapped, with
// "estates" leading to topic 4.
const Bytes kTopicObject = {
    0x10, 0x27,                                           // TTopicText
    0x02, 0x00,                                           // two paragraphs
    0x06, 0x00, 0x00, 'T', 'i', 't', 'l', 'e', 0x0D,      // length 6, wrap 0
    0x11, 0x00, 0x01, 'S', 'e', 'e', ' ', 'e', 's', 't',  // length 17, wrap 1
    'a',  't',  'e',  's', ' ', 'n', 'o', 'w', '.', 0x0D,  //
    0x01, 0x00,                                           // one reference
    0x04, 0x00, 0x0B, 0x00, 0x07,                         // topic 4, position 11, length 7
};

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The compiler's layout: header, topics, index last.
const Bytes kOneTopicFile = Concat({
    {0x46, 0x42, 0x48, 0x46, 0x40, 0x00, 0x00, 0x00, 0x34, 0x00, 0x00, 0x00},  // index at 52
    kTopicObject,                                                              // at 12
    {0x11, 0x27, 0x04, 0x00,                                                   // index, 4 entries
     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00},
});

// A new reader's layout: the index right behind the header, topics after it.
const Bytes kIndexFirstFile = Concat({
    {0x46, 0x42, 0x48, 0x46, 0x40, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00},
    {0x11, 0x27, 0x04, 0x00,  // topic 3 at 32
     0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00},
    kTopicObject,
});

// A reader whose substitute page can be told apart.
class TMarkedFile : public TTopicFile {
 public:
  using TTopicFile::TTopicFile;
  std::unique_ptr<TTopicText> MissingTopic() override {
    auto topic = std::make_unique<TTopicText>();
    topic->AppendParagraph(TParagraphRec::New(0, "\rmissing"));
    return topic;
  }
};

bool IsMissingPage(TTopicText& topic) { return topic.LineCount() == 2 && topic.LineAt(2) == "missing"; }

std::unique_ptr<TMarkedFile> Open(const Bytes& bytes) {
  return std::make_unique<TMarkedFile>(std::make_unique<TMemoryStream>(bytes));
}

Bytes Written(TTopicFile& file) { return static_cast<TMemoryStream&>(file.Stream()).Data(); }

void ExpectTheTopic(TTopicText& topic) {
  topic.SetWrapWidth(8);
  ASSERT_EQ(topic.LineCount(), 4);
  EXPECT_EQ(topic.LineAt(1), "Title");
  EXPECT_EQ(topic.LineAt(2), "See ");
  EXPECT_EQ(topic.LineAt(3), "estates ");
  EXPECT_EQ(topic.LineAt(4), "now.");
  ASSERT_EQ(topic.CrossRefCount(), 1);
  const TCrossRefPlace place = topic.CrossRefAt(1);
  EXPECT_EQ(place.Column, 0);
  EXPECT_EQ(place.Line, 3);
  EXPECT_EQ(place.Length, 7);
  EXPECT_EQ(place.Target, 4);
}

class TopicFileTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTopicTypes(); }
};

// ---- Byte layouts

TEST_F(TopicFileTest, NewReaderOnAnEmptyStreamWritesTheEmptyFile) {
  auto stream = std::make_unique<TMemoryStream>();
  TMemoryStream* memory = stream.get();
  {
    TTopicFile file(std::move(stream));
    EXPECT_TRUE(file.Modified());
    EXPECT_EQ(file.Stream().Status, stOk);
    file.WriteBack();
    EXPECT_EQ(memory->Data(), kEmptyFile);
  }
}

TEST_F(TopicFileTest, EmptyFileOnDisk) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "empty_topics.hlp";
  { TTopicFile file(std::make_unique<TDosStream>(path.string(), stCreate)); }
  std::ifstream in(path, std::ios::binary);
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, kEmptyFile);
  std::filesystem::remove(path);
}

TEST_F(TopicFileTest, ReadsTheHandMadeTopic) {
  for (const Bytes* bytes : {&kOneTopicFile, &kIndexFirstFile}) {
    auto file = Open(*bytes);
    EXPECT_FALSE(file->Modified());
    auto topic = file->TopicAt(3);
    EXPECT_FALSE(IsMissingPage(*topic));
    ExpectTheTopic(*topic);
    EXPECT_EQ(file->Stream().Status, stOk);
  }
}

TEST_F(TopicFileTest, AppendingWritesTheHandMadeFile) {
  auto source = Open(kOneTopicFile);
  auto topic = source->TopicAt(3);
  TTopicFile file(std::make_unique<TMemoryStream>());
  ASSERT_TRUE(file.AppendTopic(3, *topic));
  file.WriteBack();
  EXPECT_EQ(Written(file), kOneTopicFile);
  EXPECT_FALSE(file.Modified());
}

TEST_F(TopicFileTest, AppendRefusesNumbersOutsideTheIndex) {
  TTopicFile file(std::make_unique<TMemoryStream>());
  TTopicText topic;
  EXPECT_FALSE(file.AppendTopic(-1, topic));
  EXPECT_FALSE(file.AppendTopic(16383, topic));
  EXPECT_TRUE(file.AppendTopic(16382, topic));
  EXPECT_EQ(file.Index().Count(), 16383);
}

// ---- Numbers without a topic

TEST_F(TopicFileTest, NumbersWithoutATopicGiveTheSubstitutePage) {
  auto file = Open(kIndexFirstFile);  // entry 1 is -1, entries 0 and 2 are 0
  for (std::int16_t n : {0, 1, 2, 4, -1, 32767}) {
    auto topic = file->TopicAt(n);
    EXPECT_TRUE(IsMissingPage(*topic)) << n;
  }
  EXPECT_EQ(file->Stream().Status, stOk);
  auto empty = Open(kEmptyFile);  // an index of count 0
  EXPECT_FALSE(empty->Modified());
  for (std::int16_t n : {0, 3, -1}) EXPECT_TRUE(IsMissingPage(*empty->TopicAt(n))) << n;
}

TEST_F(TopicFileTest, FilesWithoutTheSignatureOpenEmptyAndGetAHeader) {
  for (const Bytes& bytes : {Bytes{}, Bytes{0x46, 0x42, 0x48, 0x46}, Bytes{'n', 'o', 't', ' ', 'o', 'u', 'r', 's'}}) {
    auto file = Open(bytes);
    EXPECT_TRUE(file->Modified());
    EXPECT_EQ(file->Index().Count(), 0);
    EXPECT_TRUE(IsMissingPage(*file->TopicAt(0)));
  }
}

TEST_F(TopicFileTest, WriteBackLeavesAReadOnlyFileAsItWas) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "not_topics.hlp";
  const std::string content = "plain text, no signature";
  std::ofstream(path, std::ios::binary) << content;
  {
    TTopicFile file(std::make_unique<TDosStream>(path.string(), stOpenRead));
    EXPECT_EQ(file.Stream().Status, stOk);
    EXPECT_TRUE(file.Modified());
  }
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), content);
  std::filesystem::remove(path);
}

TEST_F(TopicFileTest, AStreamThatDidNotOpenKeepsItsStatus) {
  TMarkedFile file(std::make_unique<TDosStream>("/nonexistent/dir/help.hlp", stOpenRead));
  EXPECT_EQ(file.Stream().Status, stInitError);
  EXPECT_TRUE(IsMissingPage(*file.TopicAt(0)));
  EXPECT_EQ(file.Stream().Status, stInitError);
}

// ---- Damaged files

Bytes WithIndexPosition(Bytes bytes, std::int32_t position) {
  for (int i = 0; i < 4; ++i) bytes[8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(position >> (8 * i));
  return bytes;
}

TEST_F(TopicFileTest, AnIndexPositionThatIsNoIndexGivesAnEmptyIndex) {
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"points at a topic", WithIndexPosition(kOneTopicFile, 12)},
      {"points past the end", WithIndexPosition(kOneTopicFile, 5000)},
      {"is negative", WithIndexPosition(kOneTopicFile, -8)},
      {"points into the header", WithIndexPosition(kOneTopicFile, 2)},
      {"header cut short", Bytes(kOneTopicFile.begin(), kOneTopicFile.begin() + 10)},
  };
  for (const auto& [name, bytes] : cases) {
    auto file = Open(bytes);
    EXPECT_EQ(file->Stream().Status, stOk) << name;
    EXPECT_FALSE(file->Modified()) << name;
    EXPECT_EQ(file->Index().Count(), 0) << name;
    EXPECT_TRUE(IsMissingPage(*file->TopicAt(3))) << name;
  }
}

// Entries: 0 at the index itself, 1 inside a topic, 2 unregistered type,
// 3 the topic; each bad one costs only itself.
TEST_F(TopicFileTest, AnEntryThatIsNoTopicGivesTheSubstitutePage) {
  Bytes bytes = kIndexFirstFile;
  const Bytes entries = {0x0C, 0, 0, 0, 0x22, 0, 0, 0, 0x48, 0, 0, 0, 0x20, 0, 0, 0};
  std::copy(entries.begin(), entries.end(), bytes.begin() + 16);
  bytes.insert(bytes.end(), {0x39, 0x30, 0x00});  // type 12345 at 72
  auto file = Open(bytes);
  for (std::int16_t n : {0, 1, 2}) {
    EXPECT_TRUE(IsMissingPage(*file->TopicAt(n))) << n;
    EXPECT_EQ(file->Stream().Status, stOk) << n;
    ExpectTheTopic(*file->TopicAt(3));
  }
}

// Cutting a file anywhere gives either the topic or the substitute page.
TEST_F(TopicFileTest, CutAtEveryOffsetNeverFails) {
  for (const Bytes* whole : {&kOneTopicFile, &kIndexFirstFile, &kEmptyFile}) {
    for (std::size_t cut = 0; cut < whole->size(); ++cut) {
      auto file = Open(Bytes(whole->begin(), whole->begin() + static_cast<std::ptrdiff_t>(cut)));
      for (std::int16_t n = -1; n <= 5; ++n) {
        auto topic = file->TopicAt(n);
        ASSERT_NE(topic, nullptr);
        if (n == 3 && !IsMissingPage(*topic)) {
          ExpectTheTopic(*topic);
        } else {
          EXPECT_TRUE(IsMissingPage(*topic)) << "cut " << cut << " topic " << n;
        }
      }
      // Any cut loses the topic (index-first) or the index (index last).
      if (whole != &kEmptyFile) {
        EXPECT_TRUE(IsMissingPage(*file->TopicAt(3))) << cut;
      }
    }
  }
}

}  // namespace

// ---- What the reader says about a damaged file

void SetInt32(Bytes& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::int32_t Int32At(const Bytes& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | bytes[at + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(v);
}

// Three pages written by the reader's own writing side, as the compiler
// writes them: topics 3, 4 and 5 one behind the other, the index last.
Bytes ThreePages() {
  return topic_test::TopicFileBytes({
      {3, {{0, "Page three\r"}, {1, "It leads to {page four:4} and on.\r"}}},
      {4, {{0, "Page four\r"}, {1, "A wrapped paragraph of page four.\r"}}},
      {5, {{0, "Page five\r"}}},
  });
}

// Where entry n of ThreePages' index is.
std::size_t EntryAt(const Bytes& file, int n) {
  return static_cast<std::size_t>(Int32At(file, 8)) + 4 + 4 * static_cast<std::size_t>(n);
}

TEST_F(TopicFileTest, WholeFilesAreNotDamaged) {
  for (const Bytes& bytes : {kOneTopicFile, kEmptyFile, ThreePages()}) {
    auto file = Open(bytes);
    EXPECT_FALSE(file->Damaged());
    for (std::int16_t n = -1; n <= 6; ++n) file->TopicAt(n);
    EXPECT_FALSE(file->Damaged());
  }
}

// Faults that opening finds: the index and its entries against the file.
TEST_F(TopicFileTest, OpeningFindsADamagedIndex) {
  const Bytes pages = ThreePages();
  const std::int32_t topic3 = Int32At(pages, EntryAt(pages, 3)), topic4 = Int32At(pages, EntryAt(pages, 4));
  auto with = [&](std::function<void(Bytes&)> change) {
    Bytes b = pages;
    change(b);
    return b;
  };
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"no signature", with([](Bytes& b) { b[0] = 'X'; })},
      {"an empty file", Bytes{}},
      {"the index position past the end", WithIndexPosition(pages, 5000)},
      {"the index position inside a topic", WithIndexPosition(pages, topic4)},
      {"cut inside the index", Bytes(pages.begin(), pages.end() - 1)},
      {"an entry back at an earlier topic", with([&](Bytes& b) { SetInt32(b, EntryAt(b, 5), topic3); })},
      {"an entry in the header", with([&](Bytes& b) { SetInt32(b, EntryAt(b, 4), 4); })},
      {"an entry past the end", with([&](Bytes& b) { SetInt32(b, EntryAt(b, 4), 100000); })},
      {"an entry inside the index", with([&](Bytes& b) { SetInt32(b, EntryAt(b, 4), Int32At(b, 8) + 2); })},
      {"an entry too close to the one before", with([&](Bytes& b) { SetInt32(b, EntryAt(b, 4), topic3 + 3); })},
      {"a negative entry", with([&](Bytes& b) { SetInt32(b, EntryAt(b, 1), -1); })},
      {"bytes behind the index", with([](Bytes& b) { b.push_back(0); })},
      {"the first topic lost", with([&](Bytes& b) { SetInt32(b, EntryAt(b, 3), 0); })},
  };
  for (const auto& [name, bytes] : cases) {
    auto file = Open(bytes);
    EXPECT_TRUE(file->Damaged()) << name;
    EXPECT_EQ(file->Stream().Status, stOk) << name;
  }
}

// A topic's place runs from its start to where the next object begins.
// Faults inside it show when it is read: that topic gives the damaged page
// (here the substitute), the others still read.
TEST_F(TopicFileTest, ATopicThatDoesNotReadWithinItsPlaceIsDamaged) {
  const Bytes pages = ThreePages();
  const auto topic4 = static_cast<std::size_t>(Int32At(pages, EntryAt(pages, 4)));
  // Topic 4: type, paragraph count, then "Page four\r" (length 10, wrap 0).
  const std::size_t count = topic4 + 2, firstLength = topic4 + 4;
  auto with = [&](std::size_t at, std::uint8_t value) {
    Bytes b = pages;
    b[at] = value;
    return b;
  };
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"not a topic's type number", with(topic4, 0x11)},
      {"more paragraphs than its place holds", with(count, 9)},
      {"a paragraph running into the next topic", with(firstLength, 0xF0)},
      {"a paragraph ending before its text", with(firstLength, 4)},
  };
  for (const auto& [name, bytes] : cases) {
    auto file = Open(bytes);
    EXPECT_FALSE(file->Damaged()) << name;  // the index is whole
    EXPECT_TRUE(IsMissingPage(*file->TopicAt(4))) << name;
    EXPECT_TRUE(file->Damaged()) << name;
    EXPECT_EQ(file->Stream().Status, stOk) << name;
    auto three = file->TopicAt(3), five = file->TopicAt(5);
    EXPECT_EQ(three->LineAt(1), "Page three") << name;
    EXPECT_EQ(five->LineAt(1), "Page five") << name;
  }
}

// Cross references mark text of the topic, one after the other.
TEST_F(TopicFileTest, CrossReferencesOutsideTheTextAreDamage) {
  const Bytes pages = ThreePages();
  const std::size_t topic4 = static_cast<std::size_t>(Int32At(pages, EntryAt(pages, 4)));
  // Topic 3's one reference is its last 5 bytes: target, position, length.
  const std::size_t ref = topic4 - 5;
  ASSERT_EQ(pages[ref - 2], 1);  // the reference count
  // "Page three\r", then "It leads to page four and on.\r" with the
  // reference on "page four" at 13.
  const std::size_t text = 11 + 30;
  struct Case {
    const char* Name;
    std::int16_t Position;
    std::uint8_t Length;
    bool Damaged;
  };
  const Case cases[] = {
      {"as written", 13, 9, false},
      {"at the first character", 1, 1, false},
      {"to the last character", static_cast<std::int16_t>(text - 8), 9, false},
      {"position 0", 0, 9, true},
      {"negative position", -5, 9, true},
      {"past the end", static_cast<std::int16_t>(text - 7), 9, true},
      {"length 0", 13, 0, true},
  };
  for (const Case& c : cases) {
    Bytes b = pages;
    b[ref + 2] = static_cast<std::uint8_t>(c.Position);
    b[ref + 3] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(c.Position) >> 8);
    b[ref + 4] = c.Length;
    auto file = Open(b);
    const bool missing = IsMissingPage(*file->TopicAt(3));
    EXPECT_EQ(missing, c.Damaged) << c.Name;
    EXPECT_EQ(file->Damaged(), c.Damaged) << c.Name;
  }
}

TEST_F(TopicFileTest, OverlappingCrossReferencesAreDamage) {
  auto topic = topic_test::MakeTopic({{1, "one {two:4} three\r"}});
  topic->AppendCrossRef({5, 6, 2});  // inside the first one, which is 5 to 7
  TTopicFile writer(std::make_unique<TMemoryStream>());
  ASSERT_TRUE(writer.AppendTopic(3, *topic));
  writer.WriteBack();
  auto file = Open(Written(writer));
  EXPECT_FALSE(file->Damaged());
  EXPECT_TRUE(IsMissingPage(*file->TopicAt(3)));
  EXPECT_TRUE(file->Damaged());
}

// A stream that counts its reads.
class TCountingStream : public TMemoryStream {
 public:
  using TMemoryStream::TMemoryStream;
  void Read(void* buffer, std::size_t count) override {
    ++Reads;
    TMemoryStream::Read(buffer, count);
  }
  int Reads = 0;
};

// Opening reads the header and the index in a fixed number of reads,
// whatever the number of topics; a topic takes one read.
TEST_F(TopicFileTest, OpeningReadsTheIndexAtOnce) {
  for (int topics : {1, 100, 16000}) {
    TTopicFile writer(std::make_unique<TMemoryStream>());
    TTopicText page;
    page.AppendParagraph(TParagraphRec::New(0, "a page\r"));
    for (int n = 0; n < topics; ++n) ASSERT_TRUE(writer.AppendTopic(static_cast<std::int16_t>(3 + n), page));
    writer.WriteBack();
    auto stream = std::make_unique<TCountingStream>(Written(writer));
    TCountingStream* counted = stream.get();
    TTopicFile file(std::move(stream));
    EXPECT_EQ(counted->Reads, 4) << topics;  // header, index type, count, entries
    EXPECT_EQ(file.Index().Count(), 3 + topics);
    EXPECT_FALSE(file.Damaged());
    EXPECT_EQ(file.TopicAt(static_cast<std::int16_t>(2 + topics))->LineAt(1), "a page");
    EXPECT_EQ(counted->Reads, 5) << topics;
  }
}

// A section's pages run from topic 3 without a gap: a gap is a lost page.
TEST_F(TopicFileTest, ASectionWithAGapAfterItsFirstPageIsDamaged) {
  const struct {
    const char* name;
    std::vector<std::int16_t> topics;
    bool damaged;
  } cases[] = {
      {"pages 3 to 5", {3, 4, 5}, false},
      {"topics before the first page too", {0, 1, 2, 3, 4}, false},
      {"a gap among the topics before it", {1, 3}, false},
      {"page 4 lost", {3, 5}, true},
      {"no page 3", {4, 5}, true},
  };
  for (const auto& c : cases) {
    std::vector<topic_test::Topic> topics;
    for (std::int16_t n : c.topics) topics.push_back({n, {{0, "page\r"}}});
    TCourseFile file(std::make_unique<TMemoryStream>(topic_test::TopicFileBytes(topics)));
    EXPECT_EQ(file.Damaged(), c.damaged) << c.name;
  }
}

TEST_F(TopicFileTest, TheDamagedPagesSayWhichFile) {
  struct Case {
    std::unique_ptr<TTopicFile> Reader;
    std::vector<std::string> Lines;
  };
  const Bytes broken = [] {
    Bytes b = ThreePages();
    b[static_cast<std::size_t>(Int32At(b, EntryAt(b, 4)))] = 0;  // topic 4's type number
    return b;
  }();
  Case cases[2];
  cases[0] = {std::make_unique<TCourseFile>(std::make_unique<TMemoryStream>(broken), "law.hlp"),
              {"", "This page cannot be shown: the file law.hlp is damaged.", "", "Press <esc> to exit this section",
               "or <PgUp> to review"}};
  cases[1] = {std::make_unique<TContextHelpFile>(std::make_unique<TMemoryStream>(broken), "help.HLP"),
              {"", " This help topic cannot be shown: the file ", "help.HLP is damaged."}};
  for (Case& c : cases) {
    auto page = c.Reader->TopicAt(4);
    page->SetWrapWidth(c.Lines.size() == 5 ? 74 : 46);
    ASSERT_EQ(page->LineCount(), static_cast<int>(c.Lines.size()));
    for (std::size_t i = 0; i < c.Lines.size(); ++i) EXPECT_EQ(page->LineAt(static_cast<std::int16_t>(i + 1)), c.Lines[i]);
    EXPECT_TRUE(c.Reader->Damaged());
  }
}
