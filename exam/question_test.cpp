// SPDX-License-Identifier: BSD-2-Clause
// TQuestion's stream form, byte for byte: seven length-prefixed fields,
// each character XOR its field's key.
#include "exam/question.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "exam/exam_registration.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The keys as stored files know them, written out so that a changed key
// constant shows up here.
constexpr std::uint8_t kKeys[7] = {0x5B, 0xC6, 0x27, 0x9D, 0x71, 0xE8, 0x3A};

TQuestion Sample() {
  TQuestion q;
  q.QuestionText = std::string(255, 'x');
  q.QuestionMore = "";
  q.AnswerA = "\x27";  // equal to the key of AnswerA
  q.AnswerB = "B";
  q.AnswerC = "C";
  q.AnswerD = "D";
  q.CorrectAnswer = "3";
  return q;
}

// What Store writes for Sample(), spelled out.
Bytes SampleBytes() {
  Bytes b = {0xFF};
  b.insert(b.end(), 255, static_cast<std::uint8_t>('x' ^ 0x5B));
  b.push_back(0x00);                                      // QuestionMore: empty
  b.insert(b.end(), {0x01, 0x00});                        // AnswerA: the key itself -> 0
  b.insert(b.end(), {0x01, 'B' ^ 0x9D});                  // AnswerB
  b.insert(b.end(), {0x01, 'C' ^ 0x71});                  // AnswerC
  b.insert(b.end(), {0x01, static_cast<std::uint8_t>('D' ^ 0xE8)});  // AnswerD
  b.insert(b.end(), {0x01, '3' ^ 0x3A});                  // CorrectAnswer
  return b;
}

TEST(QuestionTest, KeysAreTheStoredOnes) {
  for (int i = 0; i < 7; ++i) EXPECT_EQ(TQuestion::Keys[static_cast<std::size_t>(i)], kKeys[i]) << i;
}

TEST(QuestionTest, StoreWritesTheHandMadeBytesAndKeepsThePlainText) {
  const TQuestion q = Sample();
  TMemoryStream once, twice;
  q.Store(once);
  q.Store(twice);
  EXPECT_EQ(once.Data(), SampleBytes());
  EXPECT_EQ(twice.Data(), once.Data());
  EXPECT_EQ(q.AnswerA, "\x27");
  EXPECT_EQ(q.QuestionText, std::string(255, 'x'));
}

TEST(QuestionTest, LoadReadsTheHandMadeBytes) {
  TMemoryStream s(SampleBytes());
  const TQuestion q(s);
  ASSERT_EQ(s.Status, stOk);
  EXPECT_EQ(s.GetPos(), static_cast<std::int64_t>(SampleBytes().size()));
  const TQuestion want = Sample();
  for (int f = 0; f < TQuestion::FieldCount; ++f) {
    EXPECT_EQ(q[static_cast<TQuestion::Field>(f)], want[static_cast<TQuestion::Field>(f)]) << f;
  }
}

TEST(QuestionTest, SameTextInTwoFieldsIsStoredDifferently) {
  TQuestion q;
  q.AnswerA = q.AnswerB = "Same";
  TMemoryStream s;
  q.Store(s);
  // Two empty fields (one byte each), then AnswerA at 2 and AnswerB at 7.
  const Bytes& d = s.Data();
  ASSERT_GE(d.size(), 12u);
  EXPECT_NE(Bytes(d.begin() + 3, d.begin() + 7), Bytes(d.begin() + 8, d.begin() + 12));
}

TEST(QuestionTest, AFieldOver255CharactersIsAWriteError) {
  TQuestion q;
  q.AnswerC = std::string(256, 'a');
  TMemoryStream s;
  q.Store(s);
  EXPECT_EQ(s.Status, stError);
}

TEST(QuestionTest, ShortDataIsAReadError) {
  Bytes b = SampleBytes();
  b.pop_back();
  TMemoryStream s(b);
  TQuestion q(s);
  EXPECT_EQ(s.Status, stReadError);
}

TEST(QuestionTest, CorrectChoiceIsOnlyASingleDigitOneToFour) {
  const struct {
    const char* text;
    int choice;
  } cases[] = {{"1", 1}, {"4", 4}, {"0", 0}, {"5", 0}, {"", 0}, {"12", 0}, {"A", 0}};
  for (const auto& c : cases) {
    TQuestion q;
    q.CorrectAnswer = c.text;
    EXPECT_EQ(q.CorrectChoice(), c.choice) << '"' << c.text << '"';
  }
}

TEST(QuestionTest, RegisteredAs1381WithTheViewNumbersKeptTaken) {
  RegisterObjects();
  RegisterExamTypes();
  RegisterExamTypes();  // a second call does nothing
  const TQuestion q = Sample();
  TMemoryStream out;
  out.Put(&q);
  ASSERT_EQ(out.Status, stOk);
  Bytes want = {0x65, 0x05};  // 1381
  const Bytes record = SampleBytes();
  want.insert(want.end(), record.begin(), record.end());
  EXPECT_EQ(out.Data(), want);

  for (std::uint16_t reserved : {1380, 1382, 1383}) {
    TMemoryStream in(Bytes{static_cast<std::uint8_t>(reserved), static_cast<std::uint8_t>(reserved >> 8)});
    EXPECT_EQ(in.Get(), nullptr);
    EXPECT_EQ(in.Status, stGetError) << reserved;
    ASSERT_NE(FindStreamRec(reserved), nullptr);
  }
}

}  // namespace
