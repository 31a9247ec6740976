// SPDX-License-Identifier: BSD-2-Clause
// The answer-cue rules of a question bank, one small bank per rule failing
// or passing: the longest-choice score (with shared ties), the spread of the
// keys over the letters, the exemption of small banks, keys that stand out
// by their length and stems that name another question's key.
#include "authoring/answer_cues.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "authoring/question_source.h"
#include "authoring/source_fixtures.h"

namespace {

using authoring::BankKind;
using authoring::CueFailures;
using authoring::Diagnostic;
using authoring::Diagnostics;

// Each question is 8 source lines: .question, Q:, A: to D:, Answer:, a blank.
constexpr int kLinesPerQuestion = 8;
int StemLine(int question) { return kLinesPerQuestion * question + 2; }
int ChoiceLine(int question, int choice) { return kLinesPerQuestion * question + 3 + choice; }

std::string Question(const std::string& stem, const std::vector<std::string>& choices, int key) {
  std::string s = ".question\nQ: " + stem + "\n";
  for (int c = 0; c < 4; ++c) s += std::string(1, static_cast<char>('A' + c)) + ": " + choices[static_cast<std::size_t>(c)] + "\n";
  return s + "Answer: " + static_cast<char>('A' + key) + "\n\n";
}

// Four choices of `others` characters, the key (at `key`) of `keyLength`;
// with `tied`, the next choice is as long as the key.
std::string Sized(int n, int key, std::size_t keyLength, std::size_t others = 5, bool tied = false) {
  std::vector<std::string> choices;
  for (int c = 0; c < 4; ++c) {
    const bool twin = tied && c == (key + 1) % 4;
    choices.push_back(std::string(c == key || twin ? keyLength : others, static_cast<char>('a' + c)));
  }
  return Question("Question " + std::to_string(n) + "?", choices, key);
}

// `n` questions with the keys A, B, C, D, A, ...: the first `longest` have a
// key one character longer than the others (with `tied`, shared with one
// other choice), the rest a key one shorter.
std::string LongestKeys(int n, int longest, bool tied = false) {
  std::string s;
  for (int i = 0; i < n; ++i) s += Sized(i, i % 4, i < longest ? 6 : 4, 5, tied && i < longest);
  return s;
}

// Choices of one length, `a` keys A first and the rest B, C, D in turn.
std::string KeysOnA(int n, int a) {
  std::string s;
  for (int i = 0; i < n; ++i) s += Sized(i, i < a ? 0 : 1 + (i - a) % 3, 5);
  return s;
}

struct Expected {
  int Line;  // 0: about the whole file
  const char* Says;
};

struct CueCase {
  const char* Name;
  BankKind Kind;
  std::string Source;
  std::vector<Expected> Errors;    // with CueFailures::Errors
  std::vector<Expected> Warnings;  // the same either way, besides the errors
};

struct Checked {
  bool ok = false;
  Diagnostics d;
};

Checked Compile(const std::string& text, BankKind kind, CueFailures failures) {
  Checked c;
  const authoring::SourceFile source = authoring_test::Source("exams/bank.txt", text, c.d);
  std::vector<std::uint8_t> bytes;
  c.ok = authoring::CompileQuestionBank(source, kind, c.d, bytes, nullptr, {failures, nullptr});
  return c;
}

std::string Printed(const Diagnostics& d) {
  std::ostringstream out;
  d.PrintNotes(out);
  d.Print(out);
  return out.str();
}

void ExpectExactly(const std::vector<Diagnostic>& found, std::vector<Expected> expected, const Diagnostics& all) {
  ASSERT_EQ(found.size(), expected.size()) << Printed(all);
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].File, "exams/bank.txt");
    EXPECT_EQ(found[i].Line, expected[i].Line) << found[i].Message;
    EXPECT_NE(found[i].Message.find(expected[i].Says), std::string::npos) << found[i].Message;
  }
}

class AnswerCueTest : public ::testing::TestWithParam<CueCase> {};

TEST_P(AnswerCueTest, FailsOrWarnsAsTheRulesSay) {
  const CueCase& c = GetParam();
  const Checked strict = Compile(c.Source, c.Kind, CueFailures::Errors);
  EXPECT_EQ(strict.ok, c.Errors.empty());
  ExpectExactly(strict.d.All(), c.Errors, strict.d);
  ExpectExactly(strict.d.Warnings(), c.Warnings, strict.d);

  // Downgraded, the failures join the warnings and the bank compiles.
  const Checked lenient = Compile(c.Source, c.Kind, CueFailures::Warnings);
  EXPECT_TRUE(lenient.ok) << Printed(lenient.d);
  std::vector<Expected> warnings = c.Errors;
  warnings.insert(warnings.end(), c.Warnings.begin(), c.Warnings.end());
  ExpectExactly(lenient.d.Warnings(), warnings, lenient.d);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnswerCueTest,
    ::testing::Values(
        CueCase{"ChoicesOfOneLengthScoreAQuarter", BankKind::Practice, authoring_test::PracticeQuestions(20), {}, {}},
        CueCase{"LongestKeyIn30PercentPasses", BankKind::Practice, LongestKeys(20, 6), {}, {}},
        CueCase{"LongestKeyIn35PercentFails", BankKind::Practice, LongestKeys(20, 7), {{0, "always choosing the longest choice scores 35.0%"}}, {}},
        // Shared with one other choice, a longest key counts a half: 12 of
        // them are 30%, 13 are 32.5%.
        CueCase{"TwelveTiedKeysPass", BankKind::Practice, LongestKeys(20, 12, true), {}, {}},
        CueCase{"ThirteenTiedKeysFail", BankKind::Practice, LongestKeys(20, 13, true), {{0, "scores 32.5%"}}, {}},
        CueCase{"ALetterAt30PercentPasses", BankKind::Practice, KeysOnA(20, 6), {}, {}},
        CueCase{"ALetterAt35PercentFails", BankKind::Practice, KeysOnA(20, 7),
                {{0, "the key is A in 7 of 20 questions (35.0%)"}}, {}},
        CueCase{"ALetterAt20PercentPasses", BankKind::Practice, KeysOnA(20, 4), {}, {}},
        CueCase{"ALetterAt15PercentFails", BankKind::Practice, KeysOnA(20, 3),
                {{0, "the key is A in 3 of 20 questions (15.0%)"}}, {}},
        CueCase{"EveryKeyOnOneLetterFailsForEachLetter", BankKind::Practice, KeysOnA(20, 20),
                {{0, "the key is A in 20 of 20"}, {0, "the key is B in 0 of 20"}, {0, "the key is C in 0"}, {0, "the key is D in 0"}},
                {}},
        CueCase{"TheMathBankToo", BankKind::Math, [] {
                  std::string s;
                  for (int n = 0; n < 20; ++n) {
                    s += ".question\nQ: " + std::to_string(n) + " + 1?\nA: $" + std::to_string(n + 1) + "\nB: $" +
                         std::to_string(n + 2) + "\nC: $" + std::to_string(n + 3) + "\nD: $" + std::to_string(n + 4) +
                         "\nAnswer: A\nCheck: " + std::to_string(n) + " + 1\nSolution:\nAdd.\n\n";
                  }
                  return s;
                }(),
                {{0, "the key is A in 20 of 20"}, {0, "the key is B in 0"}, {0, "the key is C in 0"}, {0, "the key is D in 0"}},
                {}},
        // A quarter longer and 10 more: 40 against 30 warns; 39 against 30
        // (9 more) and 51 against 41 (a quarter more is 51.25) do not.
        CueCase{"AClearlyLongestKeyWarnsAtItsLine", BankKind::Practice,
                authoring_test::PracticeQuestions(19) + Sized(19, 3, 40, 30), {},
                {{ChoiceLine(19, 3), "the key D is 40 characters, the longest other choice 30"}}},
        CueCase{"NineLongerIsNoCue", BankKind::Practice, authoring_test::PracticeQuestions(19) + Sized(19, 3, 39, 30), {}, {}},
        CueCase{"LessThanAQuarterLongerIsNoCue", BankKind::Practice,
                authoring_test::PracticeQuestions(19) + Sized(19, 3, 51, 41), {}, {}},
        // Question 0's key, "Adverse possession.", is named by question 1's
        // stem in capitals and by question 2's More:; "possessions" and a
        // question's own key are no giveaway, nor a key of three words.
        CueCase{"AStemThatNamesAnotherKeyWarnsAtItsLine", BankKind::Practice,
                Question("How is title gained by use?",
                         {"Adverse possession.", "A quiet title suit.", "Recording the deed.", "Estoppel by a deed."}, 0) +
                    Question("Can ADVERSE POSSESSION run against the state?", {"yes", "no", "now", "not"}, 1) +
                    ".question\nQ: Which is hostile?\nMore: The use in adverse possession\nA: a\nB: b\nC: c\nD: d\nAnswer: C\n\n" +
                    Question("Are adverse possessions common?", {"a", "b", "c", "d"}, 2) +
                    Question("Which estate is measured by another's life?",
                             {"A life estate pur autre vie", "An estate for years of ten", "A tenancy at will, monthly",
                              "A remainder to the children"},
                             0) +
                    Question("Which estate is a life estate pur autre vie?", {"a", "b", "c", "d"}, 3) +
                    authoring_test::PracticeQuestions(20, 10),
                {},
                {{StemLine(1), "the stem holds \"adverse possession\", the whole key of the question whose key is on line 3"},
                 {StemLine(2) + 1, "the stem holds \"adverse possession\""}}}),
    [](const ::testing::TestParamInfo<CueCase>& p) { return std::string(p.param.Name); });

// Fewer than 20 questions (a bank that fails for its size anyway, or the
// checks alone) fail no cue rule: here the longest choice and the letter A
// every time.
TEST(AnswerCueSmallBankTest, IsExemptFromTheFailures) {
  std::string text;
  for (int i = 0; i < 19; ++i) text += Sized(i, 0, 6);
  const Checked c = Compile(text, BankKind::Practice, CueFailures::Errors);
  ASSERT_EQ(c.d.All().size(), 1u) << Printed(c.d);
  EXPECT_NE(c.d.All()[0].Message.find("needs at least 20 questions"), std::string::npos);
  EXPECT_TRUE(c.d.Warnings().empty());
}

// The figures are noted for every bank.
TEST(AnswerCueFiguresTest, EachBankNotesItsScoreAndLetters) {
  const Checked c = Compile(LongestKeys(20, 13, true), BankKind::Practice, CueFailures::Warnings);
  ASSERT_EQ(c.d.Notes().size(), 1u);
  EXPECT_EQ(c.d.Notes()[0].File, "exams/bank.txt");
  EXPECT_EQ(c.d.Notes()[0].Message, "20 questions; always the longest choice scores 32.5%; keys A 5, B 5, C 5, D 5");
}

TEST(AnswerCueFiguresTest, TiesShareTheScore) {
  std::vector<authoring::CueQuestion> questions(4);
  const std::size_t lengths[4][4] = {{5, 5, 5, 5}, {6, 6, 6, 1}, {7, 7, 1, 1}, {1, 9, 1, 1}};
  for (std::size_t q = 0; q < 4; ++q) {
    for (std::size_t c = 0; c < 4; ++c) questions[q].Choices[c].Value = std::string(lengths[q][c], 'x');
  }
  // Keys: a four-way tie (3/12), a three-way tie (4/12), a two-way tie
  // (6/12), and a key that is not the longest (0).
  questions[3].Key = 0;
  const authoring::CueFigures f = authoring::MeasureCues(questions);
  EXPECT_EQ(f.Questions, 4);
  EXPECT_EQ(f.LongestChoiceTwelfths, 3 + 4 + 6);
  EXPECT_EQ(f.KeyLetters, (std::array<int, 4>{4, 0, 0, 0}));
}

}  // namespace
