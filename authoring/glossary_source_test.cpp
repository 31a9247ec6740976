// SPDX-License-Identifier: BSD-2-Clause
// The glossary's compiler: sorting into the file the program reads, each
// rule's error with its line, and the round trip through a dump.
#include "authoring/glossary_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/source_fixtures.h"
#include "glossary/glossary_test_support.h"
#include "platform/tv/stream_test_support.h"

namespace {

using authoring::Diagnostics;
using authoring_test::Source;
using authoring_test::Words;
using Bytes = std::vector<std::uint8_t>;

struct Compiled {
  bool ok = false;
  Bytes bytes;
  Diagnostics diagnostics;
};

Compiled Compile(const std::string& text) {
  Compiled c;
  const authoring::SourceFile source = Source("glossary.txt", text, c.diagnostics);
  c.ok = authoring::CompileGlossary(source, c.diagnostics, c.bytes) && !c.diagnostics.Any();
  return c;
}

std::string Printed(const Diagnostics& d) {
  std::ostringstream out;
  d.Print(out);
  return out.str();
}

TEST(GlossarySourceTest, CompilesSortedToTheHandMadeFile) {
  const Compiled c = Compile(
      "; terms in any order\n"
      "Zoning\n"
      "    Public rules on\n"
      "      land use.\n"
      "\n"
      "Abstract\n"
      "  A history of the title.\n"
      "Acre\n"
      "    43,560 square feet.\n");
  ASSERT_TRUE(c.ok) << Printed(c.diagnostics);
  EXPECT_EQ(c.bytes, glossary_test::ThreeEntryFile());
}

TEST(GlossarySourceTest, DumpWritesTermsInByteOrder) {
  // 'O' (79) sorts before 'o' (111): "ZONE map" comes before "Zoning".
  const Compiled c = Compile("Zoning\n  z\nZONE map\n  y\nAcre\n  x\n");
  ASSERT_TRUE(c.ok) << Printed(c.diagnostics);
  Diagnostics d;
  EXPECT_EQ(authoring::DumpGlossaryFile(c.bytes, "glossary.stm", d), "Acre\n    x\n\nZONE map\n    y\n\nZoning\n    z\n\n");
}

TEST(GlossarySourceTest, TextsThatJustFitTheirPanes) {
  // Term: 2 lines of 28; definition: 15 lines of one word each.
  const std::string term = "T" + Words(1, 26, 't') + " " + Words(1, 27, 't');
  const Compiled c = Compile(term + "\n  " + Words(15, 16) + "\n");
  EXPECT_TRUE(c.ok) << Printed(c.diagnostics);
}

struct RuleCase {
  const char* rule;
  std::string text;
  int line;
  const char* message;
};

const RuleCase kRules[] = {
    {"small first letter", "acre\n  a\n", 1, "the term \"acre\" must begin with a capital letter A to Z"},
    {"digit first", "1031 exchange\n  a\n", 1, "must begin with a capital letter"},
    {"duplicate", "Acre\n  a\nAcre\n  b\n", 3, "the term \"Acre\" is already on line 1"},
    {"duplicate but for case", "Acre\n  a\nACRE\n  b\n", 3,
     "the term \"ACRE\" differs only in letter case from the term on line 1"},
    {"term over 255", "T" + std::string(255, 't') + "\n  a\n", 1, "the term is 256 characters; at most 255"},
    {"term over 28x2", "T" + Words(3, 20, 't') + "\n  a\n", 1,
     "the term takes 3 lines in the glossary window; it must fit 2 lines of 28 columns"},
    {"definition over 255", "Acre\n  a\n  " + std::string(254, 'a') + "\n", 2, "the definition is 256 characters"},
    {"definition over 28x15", "Acre\n  " + Words(16, 15) + "\n", 2,
     "the definition takes 16 lines in the glossary window; it must fit 15 lines of 28 columns"},
    {"no definition", "Acre\n\nZoning\n  z\n", 1, "the term \"Acre\" has no definition"},
    {"definition before any term", "  stray\nAcre\n  a\n", 1, "no term comes before it"},
    {"directive", ".topic 3\nAcre\n  a\n", 1, "the glossary has no directives"},
    {"see also an unlisted term", "Acre\n  a. See also Area, Zoning.\nZoning\n  z\n", 2,
     "\"See also\" names \"Area\", which is not a listed term"},
    {"see also in another case", "Acre\n  a. See also zoning.\nZoning\n  z\n", 2,
     "\"See also\" names \"zoning\", which is not a listed term"},
};

TEST(GlossarySourceTest, SeeAlsoNamingListedTermsIsFine) {
  const Compiled c = Compile("Acre\n  a. See also Lot, Zoning.\nLot\n  l\nZoning\n  z. See also Acre\n");
  EXPECT_TRUE(c.ok) << Printed(c.diagnostics);
}

TEST(GlossarySourceTest, EachRuleIsAnErrorNamingFileAndLine) {
  for (const RuleCase& r : kRules) {
    SCOPED_TRACE(r.rule);
    const Compiled c = Compile(r.text);
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(c.bytes.empty());
    bool found = false;
    for (const authoring::Diagnostic& d : c.diagnostics.All()) {
      if (d.File == "glossary.txt" && d.Line == r.line && d.Message.find(r.message) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << Printed(c.diagnostics);
  }
}

TEST(GlossarySourceTest, ACharacterOutsideCodePage437IsAnErrorAndNothingIsWritten) {
  ScratchDir dir;
  const std::string text = "Acre\n  \xE2\x82\xAC sign\n";
  dir.WriteFile("glossary.txt", Bytes(text.begin(), text.end()));
  Diagnostics d;
  Bytes bytes;
  EXPECT_FALSE(authoring::CompileGlossary(dir.Path("glossary.txt"), d, bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(Printed(d), dir.Path("glossary.txt") + ":2: character U+20AC is not in code page 437\n");
}

TEST(GlossarySourceTest, BuildDumpBuildGivesTheSameBytes) {
  const std::string text =
      "Acre \n  the term ends with a space; the definition has  two spaces and \xE2\x99\xAA a note\n"
      "Long\n  " + Words(15, 15) + "\n"
      "Zoning\n  " + std::string(200, 'z') + "\n"
      "Abstract\n  \xE2\x98\xBA;\n";
  const Compiled first = Compile(text);
  ASSERT_TRUE(first.ok) << Printed(first.diagnostics);
  Diagnostics d;
  const std::string dumped = authoring::DumpGlossaryFile(first.bytes, "glossary.stm", d);
  ASSERT_FALSE(d.Any()) << Printed(d);
  const Compiled again = Compile(dumped);
  ASSERT_TRUE(again.ok) << Printed(again.diagnostics) << dumped;
  EXPECT_EQ(again.bytes, first.bytes);
}

TEST(GlossarySourceTest, DumpRefusesWhatSourceCannotHold) {
  Bytes b = {0x02, 0x05, 3, 0, 3, 0, 0, 0};
  glossary_test::AppendEntry(b, "", "empty term");
  glossary_test::AppendEntry(b, "Acre", " leading space");
  glossary_test::AppendEntry(b, "Zoning", "");
  b.push_back(0);
  Diagnostics d;
  EXPECT_EQ(authoring::DumpGlossaryFile(b, "glossary.stm", d), "");
  const std::string printed = Printed(d);
  EXPECT_NE(printed.find("glossary.stm: entry 1: an empty term"), std::string::npos) << printed;
  EXPECT_NE(printed.find("glossary.stm: entry 2: a definition beginning with a space"), std::string::npos);
  EXPECT_EQ(printed.find("entry 3"), std::string::npos);  // an empty definition is written as none
}

TEST(GlossarySourceTest, DumpOfATruncatedFileIsAnError) {
  const Bytes whole = glossary_test::ThreeEntryFile();
  for (std::size_t n = 0; n < whole.size(); ++n) {
    Diagnostics d;
    EXPECT_EQ(authoring::DumpGlossaryFile(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)),
                                          "glossary.stm", d),
              "");
    EXPECT_TRUE(d.Any()) << n;
  }
}

}  // namespace
