// SPDX-License-Identifier: BSD-2-Clause
// The question banks' compiler: what a source compiles to, each rule's
// error with its line, the math solutions it hands to the help compiler,
// and the round trip through a dump.
#include "authoring/question_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "authoring/source_fixtures.h"
#include "exam/exam_registration.h"
#include "exam/question_file.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"
#include "platform/tv/stream_test_support.h"

namespace {

using authoring::BankKind;
using authoring::Diagnostics;
using authoring_test::FinalExam;
using authoring_test::MathQuestion;
using authoring_test::MathQuestions;
using authoring_test::PracticeQuestion;
using authoring_test::PracticeQuestions;
using authoring_test::Source;
using authoring_test::Words;
using Bytes = std::vector<std::uint8_t>;

struct Compiled {
  bool ok = false;
  Bytes bytes;
  Diagnostics diagnostics;
  std::vector<authoring::ExtraTopic> solutions;
};

Compiled Compile(const std::string& text, BankKind kind) {
  Compiled c;
  const authoring::SourceFile source = Source("exams/bank.txt", text, c.diagnostics);
  c.ok = authoring::CompileQuestionBank(source, kind, c.diagnostics, c.bytes, &c.solutions) && !c.diagnostics.Any();
  return c;
}

std::unique_ptr<TCollection> Read(const Bytes& bytes) {
  TMemoryStream s(bytes);
  return ReadQuestionFile(s).Questions;
}

std::string Printed(const Diagnostics& d) {
  std::ostringstream out;
  d.Print(out);
  return out.str();
}

TEST(QuestionSourceTest, FieldsAndContinuationsCompileToRecords) {
  const std::string text =
      "; a comment\n"
      ".question\n"
      "Q: A broker lists a house for $250,000 at a 6% commission and sells it\n"
      "   at full price. What is the total commission?\n"
      "More:  two spaces first\n"
      "A: $1,500\n"
      "B: $15,000\n"
      "C: $25,000\n"
      "D: $150,000 \xE2\x99\xAA\n"  // ends with a space and a carriage return (shown as a note)
      "Answer: B\n\n" +
      PracticeQuestions(19);
  const Compiled c = Compile(text, BankKind::Practice);
  ASSERT_TRUE(c.ok) << Printed(c.diagnostics);
  const auto questions = Read(c.bytes);
  ASSERT_NE(questions, nullptr);
  ASSERT_EQ(questions->Count(), 20);
  const auto& q = *static_cast<const TQuestion*>(questions->At(0));
  EXPECT_EQ(q.QuestionText,
            "A broker lists a house for $250,000 at a 6% commission and sells it at full price. What is the total "
            "commission?");
  EXPECT_EQ(q.QuestionMore, " two spaces first");
  EXPECT_EQ(q.AnswerD, "$150,000 \r");
  EXPECT_EQ(q.CorrectAnswer, "2");
  EXPECT_EQ(static_cast<const TQuestion*>(questions->At(1))->QuestionMore, "");  // More: left out
  EXPECT_EQ(static_cast<const TQuestion*>(questions->At(1))->CorrectAnswer, "3");
  EXPECT_TRUE(c.solutions.empty());
}

TEST(QuestionSourceTest, FieldsThatJustFitTheirPanes) {
  // Q: 255 characters in 4 full lines; More: 3 lines; A: 2 lines.
  const std::string text = ".question\nQ: " + Words(4, 63) + "x\nMore: " + Words(3, 50) + "\nA: " + Words(2, 40) +
                           "\nB: b\nC: c\nD: d\nAnswer: A\n\n" + PracticeQuestions(19);
  const Compiled c = Compile(text, BankKind::Practice);
  EXPECT_FALSE(c.ok);  // Q is one too long, nothing else
  ASSERT_EQ(c.diagnostics.All().size(), 1u) << Printed(c.diagnostics);
  EXPECT_EQ(c.diagnostics.All()[0].Line, 2);
  EXPECT_TRUE(Compile(text.substr(0, text.find("x\n")) + text.substr(text.find("x\n") + 1), BankKind::Practice).ok);
}

TEST(QuestionSourceTest, MathSolutionsBecomeHelpTopicsFrom37) {
  std::string text = MathQuestions(20);
  const std::string first = MathQuestion(1);
  text.replace(0, first.size(),
               ".question\nQ: What is 1 + 1?\nA: $1001\nB: $2\nC: $2001\nD: $3001\nAnswer: B\nCheck: (4 - 2) * 1.5 / 1.5\n"
               "Solution: Add one.\n; not part of the solution\n|1 + 1 = 2\n\n\n");
  const Compiled c = Compile(text, BankKind::Math);
  ASSERT_TRUE(c.ok) << Printed(c.diagnostics);
  ASSERT_EQ(c.solutions.size(), 20u);
  EXPECT_EQ(c.solutions[0].Number, 37);
  EXPECT_EQ(c.solutions[0].File, "exams/bank.txt");
  ASSERT_EQ(c.solutions[0].Lines.size(), 2u);  // the comment and the blank lines at the end are dropped
  EXPECT_EQ(c.solutions[0].Lines[0].Number, 9);
  EXPECT_EQ(c.solutions[0].Lines[0].Text, "Add one.");
  EXPECT_EQ(c.solutions[0].Lines[1].Text, "|1 + 1 = 2");
  EXPECT_EQ(c.solutions[19].Number, 56);
  EXPECT_EQ(c.solutions[19].Lines.at(0).Text, "Add one to 20.");
}

TEST(QuestionSourceTest, TheFinalExamMatchesItsSectionTable) {
  const Compiled c = Compile(FinalExam(), BankKind::FinalExam);
  ASSERT_TRUE(c.ok) << Printed(c.diagnostics);
  EXPECT_EQ(Read(c.bytes)->Count(), 100);
}

// One fixture per rule: the source, and the line and words of its error.
struct RuleCase {
  const char* rule;
  BankKind kind;
  std::string text;
  int line;
  const char* message;
};

std::string Broken(const std::string& question, int more = 20) { return question + PracticeQuestions(more); }
std::string Question(const std::string& q, const std::string& a = "one", const std::string& answer = "C") {
  return ".question\nQ: " + q + "\nA: " + a + "\nB: b\nC: c\nD: d\nAnswer: " + answer + "\n\n";
}
std::string MathBroken(const std::string& check, const std::string& b = "$2", bool solution = true) {
  return ".question\nQ: 1 + 1?\nA: $1\nB: " + b + "\nC: $3\nD: $4\nAnswer: B\n" + check +
         (solution ? "Solution:\nAdd.\n" : "") + "\n" + MathQuestions(19);
}
std::string Sections(const std::string& names) {
  std::string s;
  std::size_t start = 0;
  int first = 1;
  while (start < names.size()) {
    std::size_t bar = names.find('|', start);
    if (bar == std::string::npos) bar = names.size();
    const std::string item = names.substr(start, bar - start);
    const std::size_t colon = item.rfind(':');
    const int size = std::stoi(item.substr(colon + 1));
    s += ".section " + item.substr(0, colon) + "\n" + PracticeQuestions(size, first);
    first += size;
    start = bar + 1;
  }
  return s;
}

const RuleCase kRules[] = {
    {"unknown directive", BankKind::Practice, Broken(".quiz\n"), 1, "unknown directive \".quiz\""},
    {".question takes nothing", BankKind::Practice, Broken(".question 5\nQ: q\nA: a\nB: b\nC: c\nD: d\nAnswer: A\n", 19),
     1, ".question takes nothing after it"},
    {"indented line after no field", BankKind::Practice, Broken(".question\n   stray\nQ: q\nA: a\nB: b\nC: c\nD: d\nAnswer: A\n", 19),
     2, "follows no field"},
    {"indented line after a blank line", BankKind::Practice, Broken(".question\nQ: q\n\n   stray\nA: a\nB: b\nC: c\nD: d\nAnswer: A\n", 19),
     4, "follows no field"},
    {"unknown field", BankKind::Practice, Broken(".question\nE: e\n"), 2, "expected a field"},
    {"text that is no field", BankKind::Practice, Broken(".question\nWhat?\n"), 2, "expected a field"},
    {"field before .question", BankKind::Practice, Broken("Q: q\n"), 1, "a field outside a question"},
    {"field given twice", BankKind::Practice, Broken(".question\nQ: q\nQ: r\nA: a\nB: b\nC: c\nD: d\nAnswer: A\n", 19), 3,
     "Q: given twice in one question (first on line 2)"},
    {"field missing", BankKind::Practice, Broken(".question\nQ: q\nA: a\nB: b\nC: c\nAnswer: A\n", 19), 1,
     "the question has no D: field"},
    {"field over 255", BankKind::Practice, Broken(Question(std::string(256, 'q')), 19), 2,
     "Q: is 256 characters; a field holds at most 255"},
    {"question over 75x4", BankKind::Practice, Broken(Question(Words(5, 50)), 19), 2,
     "Q: takes 5 lines in the exam window; it must fit 4 lines of 75 columns"},
    {"continuation over 75x3", BankKind::Practice,
     Broken(".question\nQ: q\nMore: " + Words(4, 50) + "\nA: a\nB: b\nC: c\nD: d\nAnswer: A\n", 19), 3,
     "More: takes 4 lines in the exam window; it must fit 3 lines of 75 columns"},
    {"empty choice", BankKind::Practice, Broken(Question("q", ""), 19), 3,
     "A: is empty; each of the four choices needs its text"},
    {"choice of spaces only", BankKind::Practice,
     Broken(".question\nQ: q\nA: a\nB: b\nC:   \nD: d\nAnswer: A\n", 19), 5, "C: is empty"},
    {"choice over 66x2", BankKind::Practice, Broken(Question("q", Words(3, 40)), 19), 3,
     "A: takes 3 lines in the exam window; it must fit 2 lines of 66 columns"},
    {"answer not A to D", BankKind::Practice, Broken(Question("q", "a", "E"), 19), 7,
     "Answer: must be one letter A to D, not \"E\""},
    {"answer in small letters", BankKind::Practice, Broken(Question("q", "a", "b"), 19), 7, "Answer: must be one letter"},
    {"answer of two letters", BankKind::Practice, Broken(Question("q", "a", "AB"), 19), 7, "Answer: must be one letter"},
    {"fewer than 20", BankKind::Practice, PracticeQuestions(19), 0,
     "a practice bank needs at least 20 questions; this one has 19"},
    {"more than 100", BankKind::Practice, PracticeQuestions(101), 0,
     "a practice bank holds at most 100 questions; this one has 101"},
    {"Check: outside math", BankKind::Practice, Broken(".question\nCheck: 1\n"), 2, "Check: belongs in the math file only"},
    {"Solution: outside math", BankKind::Practice, Broken(".question\nSolution:\n"), 2, "Solution: belongs in the math file only"},
    {".section outside the final exam", BankKind::Practice, Broken(".section Finance\n"), 1,
     ".section belongs in the final exam file only"},
    {"math: more than 50", BankKind::Math, MathQuestions(51), 0, "the math file holds at most 50 questions"},
    {"math: fewer than 20", BankKind::Math, MathQuestions(19), 0, "a practice bank needs at least 20 questions"},
    {"math: no Check", BankKind::Math, MathBroken(""), 1, "a math question needs a Check: line"},
    {"math: Check not arithmetic", BankKind::Math, MathBroken("Check: 1 +\n"), 8,
     "Check: is not arithmetic of + - * / ( ) and numbers: a number is missing"},
    {"math: Check divides by zero", BankKind::Math, MathBroken("Check: 2 / (1 - 1)\n"), 8, "division by zero"},
    {"math: value not in the correct choice", BankKind::Math, MathBroken("Check: 1 + 2\n"), 8,
     "Check: value 3 is not a number of the correct choice B"},
    {"math: value in a wrong choice too", BankKind::Math,
     ".question\nQ: 1 + 1?\nA: $2.00\nB: $2\nC: $3\nD: $4\nAnswer: B\nCheck: 1 + 1\nSolution:\nAdd.\n\n" + MathQuestions(19),
     8, "Check: value 2 also appears in choice A"},
    {"math: no Solution", BankKind::Math, MathBroken("Check: 1 + 1\n", "$2", false), 1, "a math question needs a Solution:"},
    {"final: wrong section name", BankKind::FinalExam,
     Sections("Law/Transfer/Agency:55|Appraisal:15|Finance:15|Special Fields:15"), 442,
     "section 2 must be \"Valuation\", not \"Appraisal\""},
    {"final: wrong section size", BankKind::FinalExam,
     Sections("Law/Transfer/Agency:54|Valuation:16|Finance:15|Special Fields:15"), 1,
     "section \"Law/Transfer/Agency\" has 54 questions; the final exam's table gives it 55"},
    {"final: a section missing", BankKind::FinalExam, Sections("Law/Transfer/Agency:55|Valuation:15|Finance:15"), 0,
     "the final exam has 3 of its 4 sections"},
    {"final: a fifth section", BankKind::FinalExam,
     Sections("Law/Transfer/Agency:55|Valuation:15|Finance:15|Special Fields:15|Extra:1"), 805,
     "the final exam has 4 sections"},
    {"final: questions before the first section", BankKind::FinalExam, PracticeQuestion(0) + FinalExam(), 1,
     "the final exam begins with .section Law/Transfer/Agency"},
};

TEST(QuestionSourceTest, EachRuleIsAnErrorNamingFileAndLine) {
  for (const RuleCase& r : kRules) {
    SCOPED_TRACE(r.rule);
    const Compiled c = Compile(r.text, r.kind);
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(c.bytes.empty());
    bool found = false;
    for (const authoring::Diagnostic& d : c.diagnostics.All()) {
      if (d.File == "exams/bank.txt" && d.Line == r.line && d.Message.find(r.message) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << Printed(c.diagnostics);
  }
}

TEST(QuestionSourceTest, AnErrorLeavesTheBytesAlone) {
  Bytes bytes = {1, 2, 3};
  Diagnostics d;
  authoring::SourceFile source = Source("x.txt", PracticeQuestions(3), d);
  EXPECT_FALSE(authoring::CompileQuestionBank(source, BankKind::Practice, d, bytes, nullptr));
  EXPECT_EQ(bytes, (Bytes{1, 2, 3}));
}

TEST(QuestionSourceTest, ACharacterOutsideCodePage437IsAnErrorAndNothingIsWritten) {
  ScratchDir dir;
  const std::string text = Broken(Question("\xE2\x82\xAC 5"), 19);
  dir.WriteFile("law.txt", Bytes(text.begin(), text.end()));
  Diagnostics d;
  Bytes bytes;
  std::vector<authoring::ExtraTopic> solutions;
  EXPECT_FALSE(authoring::CompileQuestionBank(dir.Path("law.txt"), BankKind::Practice, d, bytes, &solutions));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(Printed(d), dir.Path("law.txt") + ":2: character U+20AC is not in code page 437\n");
}

TEST(QuestionSourceTest, AMissingSourceFileIsAnError) {
  Diagnostics d;
  Bytes bytes;
  EXPECT_FALSE(authoring::CompileQuestionBank("/nonexistent/law.txt", BankKind::Practice, d, bytes, nullptr));
  ASSERT_TRUE(d.Any());
  EXPECT_EQ(d.All()[0].File, "/nonexistent/law.txt");
}

TEST(QuestionSourceTest, DataFilesNameTheirBanks) {
  EXPECT_EQ(authoring::QuestionBankForDataFile("out/LAW.STM")->Kind, BankKind::Practice);
  EXPECT_EQ(authoring::QuestionBankForDataFile("math.stm")->Kind, BankKind::Math);
  EXPECT_EQ(authoring::QuestionBankForDataFile("data/exam.stm")->Source, "exams/exam.txt");
  EXPECT_EQ(authoring::QuestionBankForDataFile("glossary.stm"), nullptr);
}

// ---- Dump and round trip

std::string Dump(const Bytes& bytes, BankKind kind, Diagnostics& d) {
  return authoring::DumpQuestionFile(bytes, "bank.stm", kind, d);
}

TEST(QuestionSourceTest, DumpWritesSourceText) {
  const Compiled full = Compile(PracticeQuestion(1) + PracticeQuestions(19, 2), BankKind::Practice);
  ASSERT_TRUE(full.ok);
  Diagnostics d;
  const std::string text = Dump(full.bytes, BankKind::Practice, d);
  EXPECT_EQ(text.substr(0, text.find("\n\n") + 2),
            ".question\nQ: Question 1?\nA: one 1\nB: two 1\nC: six 1\nD: ten 1\nAnswer: C\n\n");
}

TEST(QuestionSourceTest, BuildDumpBuildGivesTheSameBytes) {
  // A word of 255 characters, a leading space, two spaces inside, a
  // carriage return and a trailing space, glyphs of control codes and line
  // drawing, a choice of one character.
  const std::string awkward = ".question\nQ: " + std::string(255, 'q') + "\nMore:  " + Words(6, 9) +
                              "  two spaces, then " + Words(8, 5) + " and a note \xE2\x99\xAA at the end \n" +
                              "A: \xE2\x95\x90 \xE2\x98\xBA\nB: b\nC: c\nD: d\nAnswer: D\n\n";
  const struct {
    const char* name;
    BankKind kind;
    std::string text;
  } cases[] = {
      {"practice", BankKind::Practice, awkward + PracticeQuestions(19)},
      {"math", BankKind::Math, MathQuestions(50)},
      {"final exam", BankKind::FinalExam, FinalExam()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Compiled first = Compile(c.text, c.kind);
    ASSERT_TRUE(first.ok) << Printed(first.diagnostics);
    Diagnostics d;
    const std::string dumped = Dump(first.bytes, c.kind, d);
    ASSERT_FALSE(d.Any()) << Printed(d);
    const Compiled second = Compile(dumped, c.kind);
    ASSERT_TRUE(second.ok) << Printed(second.diagnostics) << dumped;
    EXPECT_EQ(second.bytes, first.bytes);
  }
}

TEST(QuestionSourceTest, MathDumpTakesTheSolutionsItIsGiven) {
  const Compiled c = Compile(MathQuestions(20), BankKind::Math);
  ASSERT_TRUE(c.ok);
  const std::map<int, std::string> solutions = {{37, "Add one to 1.\n|1 + 1 = 2"}};
  Diagnostics d;
  const std::string text = authoring::DumpQuestionFile(c.bytes, "math.stm", BankKind::Math, d, &solutions);
  EXPECT_NE(text.find("Check: 2\nSolution:\nAdd one to 1.\n|1 + 1 = 2\n\n.question"), std::string::npos) << text;
  EXPECT_NE(text.find("Check: 3\nSolution:\n; the worked solution is help topic 38 of the help file\n"), std::string::npos);
}

TEST(QuestionSourceTest, DumpRefusesWhatSourceCannotHold) {
  RegisterObjects();
  RegisterExamTypes();
  TQuestion q;
  q.QuestionText = std::string("a\0b", 3);
  q.CorrectAnswer = "1";
  TQuestion noAnswer;
  noAnswer.CorrectAnswer = "7";
  TCollection file(2, 0);
  file.Insert(new TQuestion(q));
  file.Insert(new TQuestion(noAnswer));
  TMemoryStream s;
  s.Put(&file);
  Diagnostics d;
  EXPECT_EQ(Dump(s.Data(), BankKind::Practice, d), "");
  EXPECT_NE(Printed(d).find("bank.stm: question 1: Q: holds character 0"), std::string::npos) << Printed(d);
  EXPECT_NE(Printed(d).find("bank.stm: question 2: its correct answer \"7\" is not 1 to 4"), std::string::npos);
}

TEST(QuestionSourceTest, DumpOfATruncatedFileIsAnError) {
  const Compiled c = Compile(PracticeQuestions(20), BankKind::Practice);
  ASSERT_TRUE(c.ok);
  for (std::size_t n = 0; n < c.bytes.size(); ++n) {
    Diagnostics d;
    EXPECT_EQ(Dump(Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(n)), BankKind::Practice, d), "");
    EXPECT_TRUE(d.Any()) << n;
  }
}

}  // namespace
