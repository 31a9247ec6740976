// SPDX-License-Identifier: BSD-2-Clause
// Topic files from source: the bytes, one case per rule the compiler
// checks, the help file's math solutions, and the dump back to source.
#include "authoring/topic_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/source_fixtures.h"
#include "course/topic_file.h"
#include "platform/tv/memory_stream.h"

namespace {

using authoring::Diagnostics;
using authoring::ExtraTopic;
using Bytes = std::vector<std::uint8_t>;

Bytes Course(const std::string& utf8, Diagnostics& d) {
  Bytes bytes;
  const authoring::SourceFile source = authoring_test::Source("law.txt", utf8, d);
  if (!authoring::CompileCourseFile(source, d, bytes)) {
    EXPECT_TRUE(bytes.empty());
  }
  return bytes;
}

Bytes Help(const std::string& utf8, const std::vector<ExtraTopic>& extras, Diagnostics& d) {
  Bytes bytes;
  const authoring::SourceFile source = authoring_test::Source("help.txt", utf8, d);
  authoring::CompileHelpFile(&source, extras, d, bytes);
  return bytes;
}

ExtraTopic Solution(int number, const std::string& utf8, Diagnostics& d) {
  return {number, "math.txt", authoring_test::Source("math.txt", utf8, d).Lines};
}

std::string Line(const TTopicFile& file, std::int16_t topic, std::int16_t line, std::int16_t width = 74) {
  auto t = const_cast<TTopicFile&>(file).TopicAt(topic);
  t->SetWrapWidth(width);
  return t->LineAt(line);
}

std::unique_ptr<TTopicFile> Open(const Bytes& bytes) { return std::make_unique<TTopicFile>(std::make_unique<TMemoryStream>(bytes)); }

// ---- Bytes

TEST(TopicSourceTest, CourseFileByteForByte) {
  Diagnostics d;
  const Bytes bytes = Course(
      "; a comment\n"
      ".topic 3\n"
      "|Title\n"
      "See {estates:estates} now.\n"
      "\n"
      ".topic 4 estates\n",
      d);
  d.Print(std::cerr);
  const Bytes expected = {
      0x46, 0x42, 0x48, 0x46, 0x4A, 0x00, 0x00, 0x00, 0x3A, 0x00, 0x00, 0x00,  // header: size 74, index at 58
      0x10, 0x27, 0x02, 0x00,                                                  // topic 3 at 12, two paragraphs
      0x06, 0x00, 0x00, 'T', 'i', 't', 'l', 'e', 0x0D,                         //
      0x11, 0x00, 0x01, 'S', 'e', 'e', ' ', 'e', 's', 't', 'a', 't', 'e', 's', ' ', 'n', 'o', 'w', '.', 0x0D,
      0x01, 0x00, 0x04, 0x00, 0x0B, 0x00, 0x07,  // to topic 4 at position 11, 7 long
      0x10, 0x27, 0x00, 0x00, 0x00, 0x00,        // topic 4 at 52: empty
      0x11, 0x27, 0x05, 0x00,                    // index at 58, five entries
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x0C, 0x00, 0x00, 0x00, 0x34, 0x00, 0x00, 0x00,
  };
  EXPECT_EQ(bytes, expected);
}

TEST(TopicSourceTest, AnEmptyCourseSourceIsTheEmptyTopicFile) {
  Diagnostics d;
  EXPECT_EQ(Course("; nothing yet\n", d).size(), 16u);
  EXPECT_FALSE(d.Any());
}

// ---- Rules

struct RuleCase {
  const char* Name;
  bool Help;
  std::string Source;
  int Line;
  const char* Says;
};

class TopicRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(TopicRuleTest, IsAnErrorNamingFileAndLine) {
  const RuleCase& c = GetParam();
  Diagnostics d;
  const Bytes bytes = c.Help ? Help(c.Source, {}, d) : Course(c.Source, d);
  EXPECT_TRUE(bytes.empty());
  ASSERT_TRUE(d.Any());
  const authoring::Diagnostic& e = d.All().front();
  EXPECT_EQ(e.File, c.Help ? "help.txt" : "law.txt");
  EXPECT_EQ(e.Line, c.Line);
  EXPECT_NE(e.Message.find(c.Says), std::string::npos) << e.Message;
}

std::string Lines(int count, const std::string& line) {
  std::string s;
  for (int i = 0; i < count; ++i) s += line + "\n";
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TopicRuleTest,
    ::testing::Values(
        RuleCase{"NotInCodePage437", false, ".topic 3\nPrice in \xE2\x82\xAC\n", 2, "not in code page 437"},
        RuleCase{"UnknownDirective", false, ".topic 3\n.page 4\n", 2, "unknown directive"},
        RuleCase{"TargetWithoutTopic", false, ".topic 3\nSee {this:9}.\n", 2, "no topic has"},
        RuleCase{"UnknownName", true, ".topic 0\nSee {this:estates}.\n", 2, "no topic has"},
        RuleCase{"CourseStartsAt3", false, ".topic 4\n", 1, "expected .topic 3"},
        RuleCase{"CourseWithoutGaps", false, ".topic 3\n.topic 5\n", 2, "expected .topic 4"},
        RuleCase{"CourseInOrder", false, ".topic 3\n.topic 5\n.topic 4\n", 2, "expected .topic 4"},
        RuleCase{"PageOver21Lines", false, ".topic 3\n" + Lines(21, "|line") + "|22nd\n", 23, "21 lines"},
        RuleCase{"WrappedPageOver21Lines", false, ".topic 3\n" + Lines(20, "|") + "word " + std::string(80, 'w') + "\n",
                 22, "21 lines"},
        RuleCase{"LineOver74Columns", false, ".topic 3\n|ok\n|" + std::string(75, 'x') + "\n", 3, "74 columns"},
        RuleCase{"HelpUsesASolutionNumber", true, ".topic 0\n.topic 37\n", 2, "37 to 86"},
        RuleCase{"HelpUsesTheLastSolutionNumber", true, ".topic 86\n", 1, "37 to 86"},
        RuleCase{"TopicTwice", true, ".topic 5\n.topic 5\n", 2, "given twice"},
        RuleCase{"NameTwice", true, ".topic 5 a\n.topic 6 a\n", 2, "two topics"},
        RuleCase{"BadName", true, ".topic 5 9lives\n", 1, "name begins with a letter"},
        RuleCase{"NumberMissing", true, ".topic\n", 1, "needs a number"},
        RuleCase{"NumberNotANumber", true, ".topic five\n", 1, "whole number"},
        RuleCase{"NumberTooLarge", true, ".topic 16383\n", 1, "whole number"},
        RuleCase{"TooManyWords", true, ".topic 5 a b\n", 1, "at most one name"},
        RuleCase{"TextBeforeTheFirstTopic", true, "\n; fine\nHello\n.topic 0\n", 3, "before the first .topic"}),
    [](const ::testing::TestParamInfo<RuleCase>& p) { return std::string(p.param.Name); });

// What the course window shows whole is no error: 21 lines of 74 columns,
// a wrapped line with its trailing blank, a long word cut by wrapping.
TEST(TopicSourceTest, ExactlyAFullPageIsFine) {
  Diagnostics d;
  const std::string source = ".topic 3\n" + Lines(18, "|" + std::string(74, 'x')) + std::string(74, 'y') + " " +
                             std::string(148, 'z') + "\n";
  const Bytes bytes = Course(source, d);
  d.Print(std::cerr);
  ASSERT_FALSE(d.Any());
  auto file = Open(bytes);
  auto topic = file->TopicAt(3);
  topic->SetWrapWidth(74);
  EXPECT_EQ(topic->LineCount(), 21);
  EXPECT_EQ(topic->LineAt(19), std::string(74, 'y') + " ");
  EXPECT_EQ(topic->LineAt(21), std::string(74, 'z'));
}

// ---- Help cross references at the help window's first width (46)

struct WrapCase {
  const char* Name;
  std::string Source;
  int BrokenAt;  // the reference's source line, 0 when it stays whole
};

class HelpReferenceWrapTest : public ::testing::TestWithParam<WrapCase> {};

// The error names the source line where the reference begins.
TEST_P(HelpReferenceWrapTest, ABrokenReferenceIsAnErrorAtItsLine) {
  const WrapCase& c = GetParam();
  Diagnostics d;
  const Bytes bytes = Help(".topic 0\n" + c.Source + ".topic 1 there\n", {}, d);
  if (c.BrokenAt == 0) {
    EXPECT_FALSE(d.Any()) << d.All().front().Message;
    EXPECT_FALSE(bytes.empty());
    return;
  }
  ASSERT_EQ(d.All().size(), 1u);
  EXPECT_EQ(d.All()[0].File, "help.txt");
  EXPECT_EQ(d.All()[0].Line, c.BrokenAt);
  EXPECT_NE(d.All()[0].Message.find("\"two words\" is broken across two lines"), std::string::npos)
      << d.All()[0].Message;
  EXPECT_TRUE(bytes.empty());
}

// A word of 36 characters and the space that joins the next source line:
// a reference there starts in column 38.
const std::string kLead = "|verbatim\n" + std::string(36, 'a') + "\n";

INSTANTIATE_TEST_SUITE_P(
    Table, HelpReferenceWrapTest,
    ::testing::Values(
        // Columns 38-46 hold "two words": the line ends with it.
        WrapCase{"EndsInTheLastColumn", kLead + "{two words:there}\n", 0},
        WrapCase{"BrokenAfterItsFirstWord", kLead + "{two words:there}.\n", 4},
        // The first line holds the five words of 8 and their spaces.
        WrapCase{"BrokenOnTheSecondLineOfAParagraph",
                 authoring_test::Words(5, 8) + "\n" + std::string(36, 'b') + " {two words:there}.\n", 3},
        // Pushed whole onto the next line: no space inside it before column 47.
        WrapCase{"MovedWholeToTheNextLine", kLead + "xxxxxx {two words:there}.\n", 0},
        WrapCase{"OneWordIsNeverBroken", kLead + "{one-long-word:there}.\n", 0},
        // Lines shown as written are not wrapped at all.
        WrapCase{"InALineShownAsWritten", "|verbatim\n|" + authoring_test::Words(4, 8) + " x {two words:there}.\n", 0}),
    [](const ::testing::TestParamInfo<WrapCase>& p) { return std::string(p.param.Name); });

TEST(TopicSourceTest, BrokenReferencesInSolutionsNameTheMathFile) {
  Diagnostics d;
  Help(".topic 0 start\n", {Solution(37, "|2 x 3\n" + std::string(36, 'a') + " {two words:start}.", d)}, d);
  ASSERT_EQ(d.All().size(), 1u);
  EXPECT_EQ(d.All()[0].File, "math.txt");
  EXPECT_EQ(d.All()[0].Line, 2);
  EXPECT_NE(d.All()[0].Message.find("46 columns"), std::string::npos);
}

// Course pages wrap at 74 and are not held to the help window's width.
TEST(TopicSourceTest, CourseReferencesMayCrossTheHelpWidth) {
  Diagnostics d;
  Course(".topic 3\n" + authoring_test::Words(4, 8) + " x {two words:3}.\n", d);
  EXPECT_FALSE(d.Any());
}

// ---- Help and the math solutions

TEST(TopicSourceTest, SolutionsJoinTheHelpFileAndReferToItsTopics) {
  Diagnostics d;
  const Bytes bytes = Help(".topic 0 start\nWelcome; see {solution one:37}.\n.topic 36\nMath.\n",
                           {Solution(37, "Multiply, then {back:start}.", d), Solution(38, "|2 x 3 = 6", d)}, d);
  d.Print(std::cerr);
  ASSERT_FALSE(d.Any());
  auto file = Open(bytes);
  EXPECT_EQ(file->Index().Count(), 39);
  EXPECT_EQ(Line(*file, 37, 1), "Multiply, then back.");
  EXPECT_EQ(file->TopicAt(37)->CrossRefAt(1).Target, 0);
  EXPECT_EQ(Line(*file, 38, 1), "2 x 3 = 6");
  EXPECT_EQ(file->TopicAt(0)->CrossRefAt(1).Target, 37);
}

TEST(TopicSourceTest, SolutionErrorsNameTheMathFile) {
  Diagnostics d;
  const Bytes bytes = Help(".topic 0\n", {Solution(37, "\n\nSee {x:nowhere}.", d)}, d);
  EXPECT_TRUE(bytes.empty());
  ASSERT_EQ(d.All().size(), 1u);
  EXPECT_EQ(d.All()[0].File, "math.txt");
  EXPECT_EQ(d.All()[0].Line, 3);
}

TEST(TopicSourceTest, SolutionNumbersOutsideTheirRangeAreRefused) {
  Diagnostics d;
  Help("", {Solution(36, "x", d), Solution(87, "y", d)}, d);
  EXPECT_EQ(d.All().size(), 2u);
}

TEST(TopicSourceTest, HelpFromSolutionsAlone) {
  Diagnostics d;
  Bytes bytes;
  ASSERT_TRUE(authoring::CompileHelpFile(nullptr, {Solution(40, "x", d)}, d, bytes));
  EXPECT_EQ(Line(*Open(bytes), 40, 1), "x");
}

// ---- Dump

TEST(TopicDumpTest, CourseFileAsSource) {
  Diagnostics d;
  const Bytes bytes = Course(".topic 3 first\n|Title\n\nSee {it:first}\nnow.\n\n\n.topic 4\n", d);
  const std::string text = authoring::DumpTopicFile(bytes, "law.hlp", authoring::TopicFileKind::Course, d);
  d.Print(std::cerr);
  EXPECT_FALSE(d.Any());
  EXPECT_EQ(text, "; law.hlp as source text\n\n.topic 3\n|Title\n\nSee {it:3} now.\n\n.topic 4\n");
}

TEST(TopicDumpTest, HelpLeavesTheSolutionsToTheMathBank) {
  Diagnostics d;
  const Bytes bytes = Help(".topic 0\nHelp.\n.topic 90\nMore.\n", {Solution(37, "|a\n\nb {c:0}", d), Solution(38, "d", d)}, d);
  const std::string text = authoring::DumpTopicFile(bytes, "help.hlp", authoring::TopicFileKind::Help, d);
  EXPECT_FALSE(d.Any());
  EXPECT_EQ(text.find(".topic 37"), std::string::npos);
  EXPECT_NE(text.find(".topic 90\nMore.\n"), std::string::npos);
  EXPECT_NE(text.find("Topics 37 to 38"), std::string::npos);
  const std::map<int, std::string> bodies = authoring::DumpTopicBodies(bytes, 37, 86, d, "help.hlp");
  EXPECT_EQ(bodies, (std::map<int, std::string>{{37, "|a\n\nb {c:0}\n"}, {38, "d\n"}}));
}

TEST(TopicDumpTest, SaysWhenSourceCannotGiveTheSameBytes) {
  // The end-of-section page's text has no CR after its last line.
  TTopicText page;
  page.AppendParagraph(TParagraphRec::New(0, "\rYou have reached the end of this section"));
  auto stream = std::make_unique<TMemoryStream>();
  TMemoryStream& memory = *stream;
  TTopicFile file(std::move(stream));
  file.AppendTopic(3, page);
  file.WriteBack();
  Diagnostics d;
  const std::string text = authoring::DumpTopicFile(memory.Data(), "x.hlp", authoring::TopicFileKind::Course, d);
  EXPECT_NE(text.find("|You have reached the end of this section\n"), std::string::npos);
  ASSERT_EQ(d.All().size(), 1u);
  EXPECT_NE(d.All()[0].Message.find("builds other bytes"), std::string::npos);
}

TEST(TopicDumpTest, RefusesWhatIsNoTopicFile) {
  Diagnostics d;
  EXPECT_EQ(authoring::DumpTopicFile({'n', 'o', 'p', 'e', '!'}, "x.hlp", authoring::TopicFileKind::Help, d), "");
  EXPECT_TRUE(d.Any());
}

TEST(TopicDumpTest, ADamagedTopicIsAnError) {
  Diagnostics d;
  Bytes bytes = Course(".topic 3\nText.\n", d);
  bytes[12] = 0x99;  // the topic's type number
  authoring::DumpTopicFile(bytes, "x.hlp", authoring::TopicFileKind::Course, d);
  ASSERT_TRUE(d.Any());
  EXPECT_NE(d.All()[0].Message.find("does not read"), std::string::npos);
}

}  // namespace
