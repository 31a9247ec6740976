// SPDX-License-Identifier: BSD-2-Clause
// One topic's source text to paragraphs and cross references, the errors
// of that text, and the dump back to source.
#include "authoring/topic_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/source_fixtures.h"
#include "platform/tv/memory_stream.h"

namespace {

using authoring::CompiledTopic;
using authoring::CompileTopicBody;
using authoring::Diagnostics;
using authoring::DumpTopicBody;

// Targets: numbers 0-9 and the name "estates" (topic 4).
std::optional<int> Resolve(std::string_view target) {
  if (target == "estates") return 4;
  if (target.size() == 1 && target[0] >= '0' && target[0] <= '9') return target[0] - '0';
  return std::nullopt;
}

CompiledTopic Compile(const std::string& utf8, Diagnostics& d) {
  const authoring::SourceFile source = authoring_test::Source("t.txt", utf8, d);
  return CompileTopicBody(source.Lines, "t.txt", Resolve, d);
}

struct Para {
  int Wrap;
  std::string Text;
  bool operator==(const Para&) const = default;
};
struct Ref {
  int Target, Pos, Length;
  bool operator==(const Ref&) const = default;
};

std::vector<Para> Paragraphs(const TTopicText& t) {
  std::vector<Para> out;
  for (const TParagraphRec* p = t.FirstParagraph(); p != nullptr; p = p->Next) out.push_back({p->Wrap, std::string(p->Text())});
  return out;
}

std::vector<Ref> Refs(const TTopicText& t) {
  std::vector<Ref> out;
  for (const TCrossRefRec& r : t.CrossRefs()) out.push_back({r.Target, r.TextPos, r.Length});
  return out;
}

std::vector<std::uint8_t> Stored(const TTopicText& t) {
  TMemoryStream s;
  t.Store(s);
  return s.Data();
}

void PrintTo(const Para& p, std::ostream* os) { *os << "{" << p.Wrap << ", \"" << p.Text << "\"}"; }
void PrintTo(const Ref& r, std::ostream* os) { *os << "{" << r.Target << ", " << r.Pos << ", " << r.Length << "}"; }

// ---- Compiling

struct CompileCase {
  const char* Name;
  std::string Source;
  std::vector<Para> Paragraphs;
  std::vector<Ref> Refs;
};

class CompileBodyTest : public ::testing::TestWithParam<CompileCase> {};

TEST_P(CompileBodyTest, GivesTheseParagraphs) {
  const CompileCase& c = GetParam();
  Diagnostics d;
  const CompiledTopic compiled = Compile(c.Source, d);
  d.Print(std::cerr);
  EXPECT_FALSE(d.Any());
  EXPECT_EQ(Paragraphs(*compiled.Topic), c.Paragraphs);
  EXPECT_EQ(Refs(*compiled.Topic), c.Refs);
  EXPECT_EQ(compiled.LineOfByte.size(), static_cast<std::size_t>(compiled.Topic->TextLength()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompileBodyTest,
    ::testing::Values(
        CompileCase{"TextLinesJoinWithOneSpace", "Real property is\nthe land.", {{1, "Real property is the land.\r"}}, {}},
        CompileCase{"VerbatimAndBlankLinesMakeOneParagraph",
                    "|Title\n|-----\n\nText",
                    {{0, "Title\r-----\r\r"}, {1, "Text\r"}},
                    {}},
        CompileCase{"LeadingBlankLinesStayTrailingOnesGo", "\n|x\n\n  \n", {{0, "\rx\r"}}, {}},
        CompileCase{"TrailingVerbatimEmptyLineStays", "x\n|", {{1, "x\r"}, {0, "\r"}}, {}},
        CompileCase{"TextLosesTrailingSpacesVerbatimKeepsThem", "a  \n|b  ", {{1, "a\r"}, {0, "b  \r"}}, {}},
        CompileCase{"IndentOfTextIsKept", "  a\n  b", {{1, "  a   b\r"}}, {}},
        CompileCase{"CommentsNeitherShowNorSplit", "one\n; note\ntwo", {{1, "one two\r"}}, {}},
        CompileCase{"Escapes", "\\. full \\; \\|\n|\\{x\\} \\\\", {{1, ". full ; |\r"}, {0, "{x} \\\r"}}, {}},
        CompileCase{"ReferenceAcrossJoinedLines",
                    "See {estates in\nland:estates} now.",
                    {{1, "See estates in land now.\r"}},
                    {{4, 5, 15}}},
        CompileCase{"LastColonEndsTheShownText", "{Note: a:3}", {{1, "Note: a\r"}}, {{3, 1, 7}}},
        CompileCase{"TargetMayHaveSpaces", "{a: 3 }", {{1, "a\r"}}, {{3, 1, 1}}},
        CompileCase{"ReferenceInAVerbatimLine", "|\n|{Go:4}", {{0, "\rGo\r"}}, {{4, 2, 2}}},
        CompileCase{"PositionsCountEarlierParagraphs", "|T\n\nx {y:4} {z\\}:5}", {{0, "T\r\r"}, {1, "x y z}\r"}},
                    {{4, 6, 1}, {5, 8, 2}}},
        CompileCase{"EmptyBody", "; nothing\n\n", {}, {}}),
    [](const ::testing::TestParamInfo<CompileCase>& p) { return std::string(p.param.Name); });

struct ErrorCase {
  const char* Name;
  std::string Source;
  int Line;
  const char* Says;
};

class BodyErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(BodyErrorTest, NamesTheLineAndTheRule) {
  const ErrorCase& c = GetParam();
  Diagnostics d;
  Compile(c.Source, d);
  ASSERT_TRUE(d.Any());
  EXPECT_EQ(d.All().front().Line, c.Line);
  EXPECT_NE(d.All().front().Message.find(c.Says), std::string::npos) << d.All().front().Message;
}

const std::string kLongLine = "|" + std::string(255, 'w');
const std::string kLongReference = "{" + std::string(256, 'r') + ":4}";
std::string ManyLines() {
  std::string s;
  for (int i = 0; i < 200; ++i) s += "|" + std::string(200, 'm') + "\n";
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BodyErrorTest,
    ::testing::Values(ErrorCase{"UnclosedReference", "ok\nsee {open", 2, "not closed"},
                      ErrorCase{"ReferenceOverVerbatimLines", "|{a\n|b:4}", 1, "not closed"},
                      ErrorCase{"LoneClosingBrace", "a } b", 1, "outside a cross reference"},
                      ErrorCase{"NoTarget", "\n{x}", 2, "needs a target"},
                      ErrorCase{"EmptyTarget", "{x: }", 1, "target after its colon"},
                      ErrorCase{"NoShownText", "{:4}", 1, "shows no text"},
                      ErrorCase{"TargetWithoutTopic", "a\nb {x:nowhere}", 2, "no topic has"},
                      ErrorCase{"UnknownEscape", "a \\q", 1, "backslash"},
                      ErrorCase{"Directive", "a\n.page 2", 2, "unknown directive"},
                      ErrorCase{"VerbatimLineTooLong", "x\n" + kLongLine, 2, "254 characters"},
                      ErrorCase{"ReferenceTooLong", kLongReference, 1, "at most 255"},
                      ErrorCase{"TopicTooLong", ManyLines(), 164, "32,767"}),
    [](const ::testing::TestParamInfo<ErrorCase>& p) { return std::string(p.param.Name); });

// ---- Dump

// Source text that compiles to what it was compiled from, also after a
// round through the dump.
TEST(DumpBodyTest, CompilesBackToTheSameTopic) {
  const std::vector<std::string> sources = {
      "|Real Property\n|-------------\n\nReal property is the land, everything permanently attached to it, and "
      "the rights that go with ownership. See {estates in land:estates}. A sentence. . . ; | and more words to "
      "wrap: .dot ;semi |bar {x\\}y:3} \\\\ end.",
      "\n\n|  indented verbatim  \n  indented text\n\n|",
      "\\. first\n\n\\; second\n\n\\| third",
      "word" + std::string(100, 'o') + " short " + std::string(90, 'p'),
      "",
  };
  for (const std::string& source : sources) {
    Diagnostics d;
    const CompiledTopic first = Compile(source, d);
    ASSERT_FALSE(d.Any()) << source;
    std::string dumped;
    for (const std::string& line : DumpTopicBody(*first.Topic)) dumped += line + "\n";
    const CompiledTopic second = Compile(dumped, d);
    ASSERT_FALSE(d.Any()) << dumped;
    EXPECT_EQ(Stored(*second.Topic), Stored(*first.Topic)) << dumped;
    for (const std::string& line : DumpTopicBody(*first.Topic)) {
      EXPECT_LE(line.size(), 110u) << line;
    }
  }
}

TEST(DumpBodyTest, WritesTheCanonicalForm) {
  Diagnostics d;
  const CompiledTopic compiled = Compile("\n|Title\n\nSee\n{them:4}.\n|", d);
  EXPECT_EQ(DumpTopicBody(*compiled.Topic), (std::vector<std::string>{"", "|Title", "", "See {them:4}.", "|"}));
}

// What source cannot say comes out near, without failing.
TEST(DumpBodyTest, TopicsSourceCannotSayComeOutNear) {
  TTopicText topic;
  topic.AppendParagraph(TParagraphRec::New(0, "\rYou have reached the end\r\rPress <esc>"));
  topic.AppendParagraph(TParagraphRec::New(1, "one\rtwo  "));
  topic.AppendParagraph(TParagraphRec::New(7, ""));
  topic.AppendCrossRef({2, 3, 200});   // runs over the line end
  topic.AppendCrossRef({2, 2, 1});     // out of order
  topic.AppendCrossRef({2, 900, 1});   // past the text
  EXPECT_EQ(DumpTopicBody(topic), (std::vector<std::string>{"", "|Y{ou have reached the end:2}", "", "|Press <esc>",
                                                            "one", "two  "}));
}

}  // namespace
