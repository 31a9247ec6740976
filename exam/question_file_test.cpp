// SPDX-License-Identifier: BSD-2-Clause
// Question files: the whole file byte for byte, loading it the way the exam
// windows do, and every way a file can be unfit for an exam.
#include "exam/question_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exam/exam_registration.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"
#include "platform/tv/stream_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One question: "Q?" / "" / "a" "b" "c" "d" / "2".
Bytes QuestionRecord() {
  return {0x65, 0x05,                          // type 1381
          0x02, 'Q' ^ 0x5B, '?' ^ 0x5B,        // QuestionText
          0x00,                                // QuestionMore
          0x01, 'a' ^ 0x27, 0x01, 'b' ^ 0x9D,  // AnswerA, AnswerB
          0x01, 'c' ^ 0x71, 0x01, 'd' ^ 0xE8,  // AnswerC, AnswerD
          0x01, '2' ^ 0x3A};                   // CorrectAnswer
}

// A collection (type 50) of `count` items, limit = count, delta 0.
Bytes File(int count, const Bytes& item = QuestionRecord()) {
  Bytes b = {0x32, 0x00, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
             static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8), 0x00, 0x00};
  for (int i = 0; i < count; ++i) b.insert(b.end(), item.begin(), item.end());
  return b;
}

class QuestionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjects();
    RegisterExamTypes();
    ASSERT_EQ(getcwd(cwd_, sizeof cwd_), cwd_);
    ASSERT_EQ(chdir(dir_.Path("").c_str()), 0);
  }
  void TearDown() override {
    ReleaseQuestions();
    EXPECT_EQ(chdir(cwd_), 0);
  }

  ScratchDir dir_;
  char cwd_[4096] = {};
};

TEST_F(QuestionFileTest, LoadsEveryQuestionInFileOrder) {
  Bytes b = File(2);
  b[8 + 3] = 'X' ^ 0x5B;  // the first question reads "X?"
  dir_.WriteFile("law.stm", b);
  const QuestionFileResult r = LoadQuestionFile("law", 2);
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(ExamBaseName, "law");
  ASSERT_EQ(Questions->Count(), 2);
  EXPECT_EQ(QuestionAt(0)->QuestionText, "X?");
  EXPECT_EQ(QuestionAt(1)->QuestionText, "Q?");
  EXPECT_EQ(QuestionAt(1)->AnswerD, "d");
  EXPECT_EQ(QuestionAt(1)->CorrectChoice(), 2);
  EXPECT_EQ(QuestionAt(2), nullptr);
}

TEST_F(QuestionFileTest, CountZeroLoadsAsAnEmptyCollection) {
  dir_.WriteFile("exam.stm", File(0));
  ASSERT_TRUE(LoadQuestionFile("exam", 0).Ok);
  EXPECT_EQ(Questions->Count(), 0);
}

TEST_F(QuestionFileTest, AReadOnlyFileLoads) {
  dir_.WriteFile("math.stm", File(20));
  ASSERT_EQ(chmod("math.stm", 0444), 0);
  EXPECT_TRUE(LoadQuestionFile("math", 20).Ok);
}

TEST_F(QuestionFileTest, TheNameMatchesWhateverItsLetterCase) {
  dir_.WriteFile("LAW.STM", File(1));
  EXPECT_TRUE(LoadQuestionFile("law", 1).Ok);
}

TEST_F(QuestionFileTest, UnfitFilesAreRefusedWithAMessage) {
  Bytes absentSecond = File(1);
  absentSecond[2] = absentSecond[4] = 2;
  absentSecond.insert(absentSecond.end(), {0x00, 0x00});
  Bytes notAQuestion = File(1);
  notAQuestion[2] = notAQuestion[4] = 2;
  notAQuestion.insert(notAQuestion.end(), {0x32, 0x00, 0, 0, 0, 0, 0, 0});  // an empty collection
  Bytes truncated = File(3);
  truncated.pop_back();
  Bytes sorted = File(1);
  sorted[0] = 0x33;  // type 51: a framework number with no stream form here

  const struct {
    const char* name;
    Bytes bytes;  // empty: no file
    int needed;
    std::string message;
  } cases[] = {
      {"missing", {}, 1, "The question file LAW.STM is missing."},
      {"truncated", truncated, 1, "The question file LAW.STM is damaged or unreadable."},
      {"null object", {0x00, 0x00}, 0, "The question file LAW.STM is damaged or unreadable."},
      {"unknown type", sorted, 0, "The question file LAW.STM is damaged or unreadable."},
      {"a question, not a file", QuestionRecord(), 0, "The question file LAW.STM is damaged or unreadable."},
      {"absent item", absentSecond, 0, "The question file LAW.STM is damaged: question 2 is missing."},
      {"item of another type", notAQuestion, 0, "The question file LAW.STM is damaged: question 2 is missing."},
      {"101 questions", File(101), 0, "The question file LAW.STM has more than 100 questions."},
      {"too few", File(19), 20, "The question file LAW.STM has 19 questions; this exam needs 20."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unlink("law.stm");
    if (!c.bytes.empty()) dir_.WriteFile("law.stm", c.bytes);
    const QuestionFileResult r = LoadQuestionFile("law", c.needed);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, c.message);
    EXPECT_EQ(Questions, nullptr);
    EXPECT_EQ(ExamBaseName, "law");
  }
}

TEST_F(QuestionFileTest, ADirectoryInPlaceOfTheFileCannotBeOpened) {
  ASSERT_EQ(mkdir("finance.stm", 0755), 0);
  EXPECT_EQ(LoadQuestionFile("finance", 0).Message, "The question file FINANCE.STM cannot be opened.");
}

TEST_F(QuestionFileTest, AFailedLoadReleasesTheQuestionsOfTheLastOne) {
  dir_.WriteFile("law.stm", File(1));
  ASSERT_TRUE(LoadQuestionFile("law", 1).Ok);
  EXPECT_FALSE(LoadQuestionFile("special", 1).Ok);
  EXPECT_EQ(Questions, nullptr);
}

TEST_F(QuestionFileTest, ExactlyOneHundredQuestionsLoad) {
  dir_.WriteFile("exam.stm", File(100));
  EXPECT_TRUE(LoadQuestionFile("exam", 100).Ok);
}

// A record of the seven fields, scrambled as files hold them.
Bytes Record(const std::array<std::string, TQuestion::FieldCount>& fields) {
  Bytes b = {0x65, 0x05};
  for (int f = 0; f < TQuestion::FieldCount; ++f) {
    const std::string stored = ScrambleField(fields[static_cast<std::size_t>(f)], TQuestion::Keys[static_cast<std::size_t>(f)]);
    b.push_back(static_cast<std::uint8_t>(stored.size()));
    b.insert(b.end(), stored.begin(), stored.end());
  }
  return b;
}

// A file of three questions, the second one `second`.
Bytes ThreeWith(const Bytes& second) {
  Bytes b = File(1);
  b[2] = b[4] = 3;
  b.insert(b.end(), second.begin(), second.end());
  const Bytes third = QuestionRecord();
  b.insert(b.end(), third.begin(), third.end());
  return b;
}

// What the content compiler never writes: a correct answer other than one
// digit 1 to 4 (which would judge every answer wrong), an empty choice, a
// character 0, bytes behind the last question (a count that lost some).
TEST_F(QuestionFileTest, QuestionsThatNoCompilerWritesAreRefused) {
  using F = std::array<std::string, TQuestion::FieldCount>;
  const struct {
    const char* name;
    Bytes bytes;
    bool loads;
  } cases[] = {
      {"whole", ThreeWith(Record(F{"Q?", "", "a", "b", "c", "d", "4"})), true},
      {"graphic characters and CR", ThreeWith(Record(F{"\x01\r?", "\xFE", "a", "b", "c", "d", "1"})), true},
      {"key 7", ThreeWith(Record(F{"Q?", "", "a", "b", "c", "d", "7"})), false},
      {"key 0", ThreeWith(Record(F{"Q?", "", "a", "b", "c", "d", "0"})), false},
      {"key 12", ThreeWith(Record(F{"Q?", "", "a", "b", "c", "d", "12"})), false},
      {"key B", ThreeWith(Record(F{"Q?", "", "a", "b", "c", "d", "B"})), false},
      {"no key", ThreeWith(Record(F{"Q?", "", "a", "b", "c", "d", ""})), false},
      {"empty choice A", ThreeWith(Record(F{"Q?", "", "", "b", "c", "d", "2"})), false},
      {"empty choice D", ThreeWith(Record(F{"Q?", "", "a", "b", "c", "", "2"})), false},
      {"character 0", ThreeWith(Record(F{"Q?", std::string("a\0b", 3), "a", "b", "c", "d", "2"})), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream s(c.bytes);
    const QuestionFileRead read = ReadWholeQuestionFile(s);
    EXPECT_EQ(read.Questions != nullptr, c.loads);
    EXPECT_EQ(read.Fault, c.loads ? QuestionFileFault::None : QuestionFileFault::BadQuestion);
    EXPECT_EQ(read.FaultPosition, c.loads ? -1 : 1);
    dir_.WriteFile("law.stm", c.bytes);
    const QuestionFileResult r = LoadQuestionFile("law", 3);
    EXPECT_EQ(r.Ok, c.loads);
    EXPECT_EQ(r.Message, c.loads ? "" : "The question file LAW.STM is damaged or unreadable.");
  }
  Bytes behind = File(3);
  behind.push_back(0);
  dir_.WriteFile("law.stm", behind);
  EXPECT_EQ(LoadQuestionFile("law", 3).Message, "The question file LAW.STM is damaged or unreadable.");
}

// Cut short anywhere, a file is refused cleanly; only the whole file reads.
TEST_F(QuestionFileTest, EveryTruncationIsAnError) {
  const Bytes whole = File(3);
  for (std::size_t n = 0; n < whole.size(); ++n) {
    TMemoryStream s(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
    const QuestionFileRead read = ReadQuestionFile(s);
    EXPECT_EQ(read.Questions, nullptr) << n;
    EXPECT_EQ(read.Fault, QuestionFileFault::Unreadable) << n;
  }
  TMemoryStream s(whole);
  EXPECT_NE(ReadQuestionFile(s).Questions, nullptr);
}

}  // namespace
