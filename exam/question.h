// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TQuestion: one exam question with its four answer choices, as question
// files hold it. The record has no number or section of its own: its
// position in the file is its identity.
//
// Stream form: the seven strings in field order, each one length byte
// (plain) followed by its characters XOR the field's own key. A field of
// more than 255 characters cannot be written (the stream's stError).

#include <array>
#include <cstdint>
#include <string>

#include "platform/tv/objects.h"

class TStream;

inline constexpr std::uint16_t QuestionStreamType = 1381;

class TQuestion : public TObject {
 public:
  enum Field { fQuestionText, fQuestionMore, fAnswerA, fAnswerB, fAnswerC, fAnswerD, fCorrectAnswer };
  static constexpr int FieldCount = 7;
  // One key per field, all different and none zero. Stored files depend on
  // these values: never change them.
  static constexpr std::array<std::uint8_t, FieldCount> Keys = {0x5B, 0xC6, 0x27, 0x9D, 0x71, 0xE8, 0x3A};

  TQuestion() = default;
  explicit TQuestion(TStream& s);
  void Store(TStream& s) const;

  std::string& operator[](Field f) { return *FieldPtr(f); }
  const std::string& operator[](Field f) const { return *const_cast<TQuestion*>(this)->FieldPtr(f); }

  std::string QuestionText;  // the question, first part
  std::string QuestionMore;  // its continuation, shown below it; may be empty
  std::string AnswerA, AnswerB, AnswerC, AnswerD;
  std::string CorrectAnswer;  // one digit: "1" for A up to "4" for D

  // 1 to 4 when CorrectAnswer is one digit 1 to 4, else 0 (no choice can
  // match it).
  int CorrectChoice() const;

 private:
  std::string* FieldPtr(Field f);
};

// The field's text as stored: each character XOR the key; the stored form
// of the stored form is the text again.
std::string ScrambleField(const std::string& text, std::uint8_t key);
