// SPDX-License-Identifier: BSD-2-Clause
#include "exam/question.h"

#include "platform/tv/stream.h"

static_assert([] {
  for (std::size_t i = 0; i < TQuestion::Keys.size(); ++i) {
    if (TQuestion::Keys[i] == 0) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (TQuestion::Keys[i] == TQuestion::Keys[j]) return false;
    }
  }
  return true;
}(), "the question field keys must be non-zero and all different");

std::string ScrambleField(const std::string& text, std::uint8_t key) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ key);
  return out;
}

TQuestion::TQuestion(TStream& s) {
  for (int f = 0; f < FieldCount; ++f) {
    *FieldPtr(static_cast<Field>(f)) = ScrambleField(s.ReadStr(), Keys[static_cast<std::size_t>(f)]);
  }
}

void TQuestion::Store(TStream& s) const {
  for (int f = 0; f < FieldCount; ++f) {
    s.WriteStr(ScrambleField((*this)[static_cast<Field>(f)], Keys[static_cast<std::size_t>(f)]));
  }
}

int TQuestion::CorrectChoice() const {
  if (CorrectAnswer.size() != 1 || CorrectAnswer[0] < '1' || CorrectAnswer[0] > '4') return 0;
  return CorrectAnswer[0] - '0';
}

std::string* TQuestion::FieldPtr(Field f) {
  switch (f) {
    case fQuestionText: return &QuestionText;
    case fQuestionMore: return &QuestionMore;
    case fAnswerA: return &AnswerA;
    case fAnswerB: return &AnswerB;
    case fAnswerC: return &AnswerC;
    case fAnswerD: return &AnswerD;
    case fCorrectAnswer: break;
  }
  return &CorrectAnswer;
}
