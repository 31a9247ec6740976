// SPDX-License-Identifier: BSD-2-Clause
// Explanations: `Explanation:` texts of a bank to its explanation file
// (topic N for question N), each rule's error with its line, the question
// file left as it was, the dump back to source, and the file's name.
#include "authoring/explanation_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/question_source.h"
#include "authoring/source_fixtures.h"
#include "course/topic_file.h"
#include "exam/explanation_file.h"
#include "exam/final_exam_sections.h"
#include "platform/tv/memory_stream.h"

namespace {

using authoring::BankKind;
using authoring::Diagnostics;
using Bytes = std::vector<std::uint8_t>;

const std::string kCourse = "Course: Finance, \"The Mortgage\".";

// Practice question n with an explanation of `body` lines and, unless
// `course` is false, a blank line and the Course: paragraph.
std::string Explained(int n, const std::string& body, bool course = true) {
  std::string q = authoring_test::PracticeQuestion(n);  // ends with its Answer: line and a blank one
  q.insert(q.size() - 1, "Explanation:\n" + body + "\n" + (course ? "\n" + kCourse + "\n" : ""));
  return q;
}

std::string ExplainedBank(int count, int first = 1) {
  std::string s;
  for (int n = first; n < first + count; ++n) s += Explained(n, "Why " + std::to_string(n) + ".");
  return s;
}

// 1-based number of the first line that holds `marker`.
int LineOf(const std::string& text, const std::string& marker) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    if (line.find(marker) != std::string::npos) return n;
  }
  return 0;
}

struct Compiled {
  bool ok = false;
  Bytes questions;
  Bytes explanations;
  Diagnostics d;
};

const authoring::CoursePageTitles kTitles = {
    {"Principles & Practice", {"Real Property", "Estates in Land"}},
    {"Finance", {"The Mortgage"}},
};

Compiled Compile(const std::string& text, BankKind kind = BankKind::Practice) {
  Compiled c;
  const authoring::SourceFile source = authoring_test::Source("exams/law.txt", text, c.d);
  c.ok = authoring::CompileQuestionBank(source, kind, c.d, c.questions, nullptr, {authoring::CueFailures::Errors, &kTitles},
                                        &c.explanations);
  return c;
}

std::string Printed(const Diagnostics& d) {
  std::ostringstream out;
  d.Print(out);
  return out.str();
}

std::unique_ptr<TTopicFile> Open(const Bytes& bytes) {
  return std::make_unique<TTopicFile>(std::make_unique<TMemoryStream>(bytes));
}

std::vector<std::string> Lines(TTopicFile& file, int topic) {
  std::unique_ptr<TTopicText> t = file.TopicAt(static_cast<std::int16_t>(topic));
  t->SetWrapWidth(46);
  std::vector<std::string> lines;
  for (int n = 1; n <= t->LineCount(); ++n) lines.push_back(t->LineAt(static_cast<std::int16_t>(n)));
  return lines;
}

// ---- The explanation file

TEST(ExplanationSourceTest, TopicNExplainsQuestionN) {
  const std::string text = Explained(1, "The first\nline joins.\n|shown as written") + ExplainedBank(19, 2);
  const Compiled c = Compile(text);
  ASSERT_TRUE(c.ok) << Printed(c.d);
  auto file = Open(c.explanations);
  EXPECT_EQ(file->Index().Count(), 20);
  EXPECT_EQ(Lines(*file, 0),
            (std::vector<std::string>{"The first line joins.", "shown as written", "", "Course: Finance, \"The Mortgage\"."}));
  EXPECT_EQ(Lines(*file, 19).front(), "Why 20.");
}

TEST(ExplanationSourceTest, TheQuestionFileStaysByteForByte) {
  const Compiled plain = Compile(authoring_test::PracticeQuestions(20));
  const Compiled explained = Compile(ExplainedBank(20));
  ASSERT_TRUE(plain.ok && explained.ok) << Printed(explained.d);
  EXPECT_EQ(explained.questions, plain.questions);
  EXPECT_TRUE(plain.explanations.empty());  // no explanation, no file
  EXPECT_FALSE(explained.explanations.empty());
}

// The explanation runs to the next directive or the end of the file; in
// the final exam .section ends it too.
TEST(ExplanationSourceTest, ADirectiveOrTheEndOfTheFileEndsIt) {
  std::string exam;
  int n = 1;
  for (const ExamSection& s : FinalExamSections) {
    exam += ".section " + std::string(s.Name) + "\n" + ExplainedBank(s.Size, n);
    n += s.Size;
  }
  const Compiled c = Compile(exam, BankKind::FinalExam);
  ASSERT_TRUE(c.ok) << Printed(c.d);
  auto file = Open(c.explanations);
  EXPECT_EQ(file->Index().Count(), 100);
  EXPECT_EQ(Lines(*file, 54).size(), 3u);  // the last before .section Valuation
  EXPECT_EQ(Lines(*file, 99).size(), 3u);  // the last in the file
}

// Fourteen lines of 46 columns fit: running text wraps as the help window
// wraps it.
TEST(ExplanationSourceTest, FourteenLinesOf46ColumnsFit) {
  const std::string body = authoring_test::Words(11, 45) + "\n" + std::string(46, 'x');  // 11 lines and 1
  const Compiled c = Compile(Explained(1, body) + ExplainedBank(19, 2));
  ASSERT_TRUE(c.ok) << Printed(c.d);
  EXPECT_EQ(Lines(*Open(c.explanations), 0).size(), 14u);
}

struct RuleCase {
  const char* Name;
  std::string Source;  // the whole bank
  std::string AtLine;  // a text first found on the line the error names
  const char* Says;
  int LinesBefore = 0;  // or on the line so many above it
  std::size_t Errors = 1;
  BankKind Kind = BankKind::Practice;
};

class ExplanationRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ExplanationRuleTest, IsAnErrorNamingFileAndLine) {
  const RuleCase& c = GetParam();
  const Compiled compiled = Compile(c.Source, c.Kind);
  EXPECT_FALSE(compiled.ok);
  ASSERT_EQ(compiled.d.All().size(), c.Errors) << Printed(compiled.d);
  const authoring::Diagnostic& e = compiled.d.All()[0];
  EXPECT_EQ(e.File, "exams/law.txt");
  EXPECT_EQ(e.Line, LineOf(c.Source, c.AtLine) - c.LinesBefore) << e.Message;
  EXPECT_NE(e.Message.find(c.Says), std::string::npos) << e.Message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExplanationRuleTest,
    ::testing::Values(
        RuleCase{"OneQuestionWithout", ExplainedBank(5) + authoring_test::PracticeQuestion(6) + ExplainedBank(14, 7),
                 "Question 6?", "has no Explanation:", 1},
        RuleCase{"TextBesideTheTag",
                 [] {
                   std::string s = ExplainedBank(20);
                   s.replace(s.find("Explanation:\n"), 13, "Explanation: Why.\n");
                   return s;
                 }(),
                 "Explanation: Why.", "stands alone on its line"},
        RuleCase{"MathHasNone",
                 [] {
                   std::string s = authoring_test::MathQuestions(20);
                   s.insert(s.find("Solution:"), "Explanation:\n");
                   return s;
                 }(),
                 "Explanation:", "a math question has its Solution:", 0, 1, BankKind::Math},
        // Then Answer: is explanation text, which no longer ends with
        // Course:.
        RuleCase{"BeforeTheAnswer",
                 [] {
                   std::string s = ExplainedBank(20);
                   s.erase(s.find("Answer: C\n"), 10);
                   s.insert(s.find("\n\n.question") + 1, "\nAnswer: C\n");
                   return s;
                 }(),
                 "Question 1?", "the question has no Answer: field (Explanation: comes last", 1, 2},
        RuleCase{"FifteenLines",
                 Explained(1, authoring_test::Words(12, 45) + "\n|line 13\n|line 14\n|the fifteenth") + ExplainedBank(19, 2),
                 "|the fifteenth", "this one takes 17, from here on they do not fit"},
        RuleCase{"AShownLineOver46", Explained(1, "Fine.\n|" + std::string(47, 'x')) + ExplainedBank(19, 2),
                 std::string(47, 'x'), "this line is 47 wide"},
        RuleCase{"ACrossReference", Explained(1, "First.\nSee {the page:3}.") + ExplainedBank(19, 2), "See {the page",
                 "holds no cross reference"},
        RuleCase{"NoCourseParagraph", Explained(1, "Why.", false) + ExplainedBank(19, 2), "Why.",
                 "ends with a paragraph of its own: Course: <section>, \"<page title>\"."},
        RuleCase{"CourseJoinedToTheText", Explained(1, "Why.\nCourse: Finance, \"The Mortgage\".", false) + ExplainedBank(19, 2),
                 "Why.", "ends with a paragraph of its own"},
        RuleCase{"CourseWithoutItsFullStop", Explained(1, "Why.\n\nCourse: Finance, \"The Mortgage\"", false) +
                                                 ExplainedBank(19, 2),
                 "Course: Finance", "ends with a paragraph of its own"},
        RuleCase{"AnUnknownSection", Explained(1, "Why.\n\nCourse: Law, \"Real Property\".", false) + ExplainedBank(19, 2),
                 "Course: Law", "\"Law\" is no course section; the sections: Introduction, Examination Strategies,"},
        RuleCase{"ATitleTheSectionLacks",
                 Explained(1, "Why.\n\nCourse: Finance, \"Real Property\".", false) + ExplainedBank(19, 2),
                 "Course: Finance", "course/finance.txt has no page titled \"Real Property\""},
        RuleCase{"ATitleInOtherLetterCase",
                 Explained(1, "Why.\n\nCourse: Finance, \"The mortgage\".", false) + ExplainedBank(19, 2),
                 "Course: Finance", "has no page titled \"The mortgage\""},
        RuleCase{"ASectionWithoutSource",
                 Explained(1, "Why.\n\nCourse: Valuation, \"Market Value\".", false) + ExplainedBank(19, 2),
                 "Course: Valuation", "there is no course/valuatio.txt to find the page \"Market Value\" in"}),
    [](const ::testing::TestParamInfo<RuleCase>& p) { return std::string(p.param.Name); });

// Without titles to look in (a bank compiled on its own), the section is
// still checked, the page is not.
TEST(ExplanationSourceTest, WithoutTitlesThePageIsNotLookedUp) {
  const std::string text = Explained(1, "Why.\n\nCourse: Valuation, \"Market Value\".", false) + ExplainedBank(19, 2);
  Diagnostics d;
  const authoring::SourceFile source = authoring_test::Source("exams/law.txt", text, d);
  Bytes questions, explanations;
  EXPECT_TRUE(authoring::CompileQuestionBank(source, BankKind::Practice, d, questions, nullptr, {}, &explanations))
      << Printed(d);
  EXPECT_FALSE(explanations.empty());
}

// ---- Dump

TEST(ExplanationDumpTest, TheDumpWritesEachExplanationAfterItsAnswer) {
  const std::string text = Explained(1, "A \\{brace\\} and \\\\.\n|  shown\n\n\\. A full stop first.") + ExplainedBank(19, 2);
  const Compiled first = Compile(text);
  ASSERT_TRUE(first.ok) << Printed(first.d);
  Diagnostics d;
  const std::map<int, std::string> bodies = authoring::DumpTopicBodies(first.explanations, 0, 99, d, "law.exp");
  ASSERT_EQ(bodies.size(), 20u);
  const std::string dumped = authoring::DumpQuestionFile(first.questions, "law.stm", BankKind::Practice, d, nullptr, &bodies);
  ASSERT_FALSE(d.Any()) << Printed(d);
  EXPECT_NE(dumped.find("Answer: C\nExplanation:\nA \\{brace\\} and \\\\.\n|  shown\n\n\\. A full stop first.\n\nCourse: "
                        "Finance, \"The Mortgage\".\n\n.question\n"),
            std::string::npos)
      << dumped;
  const Compiled second = Compile(dumped);
  ASSERT_TRUE(second.ok) << Printed(second.d) << dumped;
  EXPECT_EQ(second.questions, first.questions);
  EXPECT_EQ(second.explanations, first.explanations);
}

// ---- The name

TEST(ExplanationFileNameTest, IsTheBaseNameWithExp) {
  EXPECT_EQ(ExplanationFileName("law.stm"), "law.exp");
  EXPECT_EQ(ExplanationFileName("appraisa.stm"), "appraisa.exp");
  EXPECT_EQ(ExplanationFileName("data/EXAM.STM"), "data/EXAM.exp");
  EXPECT_EQ(ExplanationFileName("data.v2/special"), "data.v2/special.exp");
}

}  // namespace
