// SPDX-License-Identifier: BSD-2-Clause
// Damaged data files, swept: small fixtures of a course section, a help
// file, a question file and the glossary, cut at every length and with
// single bytes changed at every offset (to 0x00, 0xFF and one more). Each
// variant either reads as the fixture does, but for the one byte changed
// where it can only be text (a letter, a wrap flag, a reference's target),
// or is reported: the topic reader's Damaged with its damaged page, the
// question file's fault, the glossary's load error. The data files the
// content compiler builds from content/ all read whole.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "course/context_help_file.h"
#include "course/course_file.h"
#include "course/topic_file_test_support.h"
#include "course/topic_registration.h"
#include "exam/exam_registration.h"
#include "platform/screen/keys.h"  // before the exam fixtures, which use the keys
#include "exam/exam_test_support.h"
#include "exam/question_file.h"
#include "glossary/glossary_file.h"
#include "glossary/glossary_registration.h"
#include "glossary/glossary_test_support.h"
#include "platform/tv/dos_stream.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// How a variant of a fixture differs from it: every shorter length, and
// each byte set to 0x00, 0xFF and its value plus one.
struct Variant {
  Bytes Data;
  bool Cut;  // a truncation: nothing may differ
  std::string Name;
};

std::vector<Variant> VariantsOf(const Bytes& whole) {
  std::vector<Variant> out;
  for (std::size_t n = 0; n < whole.size(); ++n)
    out.push_back({Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)), true,
                   "cut to " + std::to_string(n)});
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(whole[at] + 1)}) {
      if (value == whole[at]) continue;
      Bytes b = whole;
      b[at] = value;
      out.push_back({std::move(b), false, "byte " + std::to_string(at) + " := " + std::to_string(value)});
    }
  }
  return out;
}

// The number of bytes in which two stored forms differ; a length that
// differs counts as many.
std::size_t Differences(const Bytes& a, const Bytes& b) {
  if (a.size() != b.size()) return SIZE_MAX;
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// Whether what was read stands for what was written: the same, or for a
// changed byte at most that byte different.
bool RightContent(const Bytes& read, const Bytes& written, const Variant& v) {
  return Differences(read, written) <= (v.Cut ? 0 : 1);
}

Bytes Stored(const TObject& object) {
  TMemoryStream s;
  s.Put(&object);
  return s.Data();
}

// ---- Topic files

Bytes StoredTopic(const TTopicText& topic) {
  TMemoryStream s;
  topic.Store(s);
  return s.Data();
}

// Reads every number around the fixture's topics from each variant with
// `open`; `damagedPage` is the text of the reader's page for a damaged topic.
template <typename Reader>
void SweepTopicFile(const Bytes& whole, const std::string& damagedPage, int& reported, int& right) {
  RegisterTopicTypes();
  Reader original(std::make_unique<TMemoryStream>(whole), "x.hlp");
  ASSERT_FALSE(original.Damaged());
  const int last = original.Index().Count() + 1;
  std::vector<Bytes> expected;
  for (int n = -1; n <= last; ++n) expected.push_back(StoredTopic(*original.TopicAt(static_cast<std::int16_t>(n))));
  ASSERT_FALSE(original.Damaged());

  for (const Variant& v : VariantsOf(whole)) {
    Reader file(std::make_unique<TMemoryStream>(v.Data), "x.hlp");
    if (file.Damaged()) {
      ++reported;
      continue;
    }
    bool said = false;
    for (int n = -1; n <= last; ++n) {
      std::unique_ptr<TTopicText> topic = file.TopicAt(static_cast<std::int16_t>(n));
      ASSERT_NE(topic, nullptr) << v.Name;
      // A topic that does not read shows the damaged page, and the reader
      // says so from then on.
      if (topic->FirstParagraph() != nullptr && topic->FirstParagraph()->Text() == damagedPage) {
        said = true;
        EXPECT_TRUE(file.Damaged()) << v.Name << ", topic " << n;
        continue;
      }
      EXPECT_TRUE(RightContent(StoredTopic(*topic), expected[static_cast<std::size_t>(n + 1)], v))
          << v.Name << ", topic " << n;
    }
    EXPECT_EQ(file.Damaged(), said) << v.Name;
    ++(said ? reported : right);
  }
}

// A section as the compiler lays one out: pages 3 to 5, one after the
// other, the index last; verbatim and wrapped paragraphs, a blank line and
// a cross reference.
Bytes SectionFixture() {
  return topic_test::TopicFileBytes({
      {3, {{0, "Real Property\r"}, {0, "\r"}, {1, "Land and what is {attached:4} to it.\r"}}},
      {4, {{0, "Fixtures\r"}, {1, "Things fixed to the land.\r"}}},
      {5, {{1, "The end.\r"}}},
  });
}

// A help file: contexts with gaps between them, references both ways.
Bytes HelpFixture() {
  return topic_test::TopicFileBytes({
      {0, {{0, "Welcome\r{Index:2} and {Keys:5}\r"}}},
      {2, {{0, "Index\r"}, {1, "Back to {the start:0}.\r"}}},
      {5, {{1, "Keys: F1 for help.\r"}}},
  });
}

TEST(DamagedFilesTest, ACourseSectionIsReadRightOrReported) {
  int reported = 0, right = 0;
  SweepTopicFile<TCourseFile>(SectionFixture(), TCourseFile::DamagedPageText("x.hlp"), reported, right);
  EXPECT_GT(reported, 0);
  EXPECT_GT(right, 0);  // the changed letters
}

TEST(DamagedFilesTest, AHelpFileIsReadRightOrReported) {
  int reported = 0, right = 0;
  SweepTopicFile<TContextHelpFile>(HelpFixture(), TContextHelpFile::DamagedPageText("x.hlp"), reported, right);
  EXPECT_GT(reported, 0);
  EXPECT_GT(right, 0);
}

// ---- Question files

TEST(DamagedFilesTest, AQuestionFileIsReadRightOrReported) {
  RegisterObjects();
  RegisterExamTypes();
  const Bytes whole = exam_test::QuestionFile(4);
  {
    TMemoryStream s(whole);
    const QuestionFileRead read = ReadWholeQuestionFile(s);
    ASSERT_NE(read.Questions, nullptr);
    ASSERT_EQ(Stored(*read.Questions), whole);
  }
  int reported = 0, right = 0;
  for (const Variant& v : VariantsOf(whole)) {
    TMemoryStream s(v.Data);
    const QuestionFileRead read = ReadWholeQuestionFile(s);
    if (!read.Questions) {
      EXPECT_NE(read.Fault, QuestionFileFault::None) << v.Name;
      ++reported;
      continue;
    }
    EXPECT_TRUE(RightContent(Stored(*read.Questions), whole, v)) << v.Name;
    ++right;
  }
  EXPECT_GT(reported, 0);
  EXPECT_GT(right, 0);
}

// ---- The glossary

// The start-up load, from a file, as the program makes it; a fault is the
// load error that the program stops with.
TEST(DamagedFilesTest, TheGlossaryIsReadRightOrGivesTheLoadError) {
  RegisterObjects();
  RegisterGlossary();
  const Bytes whole = glossary_test::ThreeEntryFile();
  const std::string path = ::testing::TempDir() + "/damaged_glossary.stm";
  auto load = [&](const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return LoadGlossary(path);
  };
  {
    GlossaryLoad original = load(whole);
    ASSERT_NE(original.Glossary, nullptr);
    ASSERT_EQ(Stored(*original.Glossary), whole);
  }
  // A glossary reader ignores whatever follows the collection (the format
  // allows a writer to leave bytes there), so a count or a length made
  // smaller reads as a shorter, valid file: Count 0 is an empty glossary, a
  // definition length of 0 an empty definition of Zoning. These two cannot
  // be told from files written that way.
  const std::vector<std::string> readShort = {"byte 2 := 0", "byte 79 := 0"};
  int reported = 0, right = 0;
  for (const Variant& v : VariantsOf(whole)) {
    GlossaryLoad read = load(v.Data);
    if (!read.Glossary) {
      EXPECT_EQ(read.Error, GlossaryLoadError) << v.Name;
      ++reported;
      continue;
    }
    if (std::find(readShort.begin(), readShort.end(), v.Name) != readShort.end()) continue;
    EXPECT_TRUE(RightContent(Stored(*read.Glossary), whole, v)) << v.Name;
    ++right;
  }
  std::remove(path.c_str());
  EXPECT_GT(reported, 0);
  EXPECT_GT(right, 0);
}

// ---- The data files that the content compiler builds

std::vector<std::string> DataFiles(const std::string& suffix) {
  std::vector<std::string> names;
  if (DIR* d = opendir(TAMSO_DATA_DIR)) {
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > suffix.size() && name.ends_with(suffix)) names.push_back(name);
    }
    closedir(d);
  }
  return names;
}

std::string DataPath(const std::string& name) { return std::string(TAMSO_DATA_DIR) + "/" + name; }

template <typename Reader>
void ExpectWholeTopicFile(const std::string& name) {
  Reader file(std::make_unique<TDosStream>(DataPath(name), stOpenRead), name);
  ASSERT_EQ(file.Stream().Status, stOk) << name;
  EXPECT_FALSE(file.Damaged()) << name;
  int topics = 0;
  for (int n = 0; n < file.Index().Count(); ++n) {
    if (file.Index().PositionOf(n) <= 0) continue;
    file.TopicAt(static_cast<std::int16_t>(n));
    EXPECT_FALSE(file.Damaged()) << name << ", topic " << n;
    ++topics;
  }
  EXPECT_GT(topics, 0) << name;
}

TEST(DamagedFilesTest, TheBuiltDataFilesReadWhole) {
  RegisterObjects();
  RegisterExamTypes();
  RegisterTopicTypes();
  const std::vector<std::string> topicFiles = DataFiles(".hlp");
  EXPECT_EQ(topicFiles.size(), 7u);  // six sections and help
  for (const std::string& name : topicFiles) {
    if (name == "help.hlp" || name == "help.HLP")
      ExpectWholeTopicFile<TContextHelpFile>(name);
    else
      ExpectWholeTopicFile<TCourseFile>(name);
  }
  for (const std::string& name : DataFiles(".exp")) ExpectWholeTopicFile<TTopicFile>(name);
  int banks = 0;
  for (const std::string& name : DataFiles(".stm")) {
    if (name == "glossary.stm") continue;
    TDosStream s(DataPath(name), stOpenRead);
    const QuestionFileRead read = ReadWholeQuestionFile(s);
    EXPECT_EQ(read.Fault, QuestionFileFault::None) << name << " at " << read.FaultPosition;
    ++banks;
  }
  EXPECT_EQ(banks, 6);
}

}  // namespace
