// SPDX-License-Identifier: BSD-2-Clause
// libFuzzer target: arbitrary bytes read as a question file. Reading must
// end cleanly; a file that reads must write back to bytes that read back
// to the same questions. The exams' whole reading takes a file only when
// the plain reading does, and then every question is whole.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "exam/exam_registration.h"
#include "exam/question_file.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterObjects();
    RegisterExamTypes();
    return true;
  }();
  (void)registered;

  TMemoryStream in(std::vector<std::uint8_t>(data, data + size));
  QuestionFileRead read = ReadQuestionFile(in);
  TMemoryStream whole(std::vector<std::uint8_t>(data, data + size));
  const QuestionFileRead checked = ReadWholeQuestionFile(whole);
  if (checked.Questions) {
    if (!read.Questions || checked.Questions->Count() != read.Questions->Count()) __builtin_trap();
    for (int i = 0; i < checked.Questions->Count(); ++i) {
      if (!IsWholeQuestion(*static_cast<const TQuestion*>(checked.Questions->At(i)))) __builtin_trap();
    }
  }
  if (!read.Questions) return 0;
  TMemoryStream out;
  out.Put(read.Questions.get());
  if (out.Status != stOk) __builtin_trap();
  TMemoryStream again(out.Data());
  QuestionFileRead copy = ReadQuestionFile(again);
  if (!copy.Questions || copy.Questions->Count() != read.Questions->Count()) __builtin_trap();
  for (int i = 0; i < read.Questions->Count(); ++i) {
    const auto* a = static_cast<const TQuestion*>(read.Questions->At(i));
    const auto* b = static_cast<const TQuestion*>(copy.Questions->At(i));
    for (int f = 0; f < TQuestion::FieldCount; ++f) {
      if ((*a)[static_cast<TQuestion::Field>(f)] != (*b)[static_cast<TQuestion::Field>(f)]) __builtin_trap();
    }
  }
  return 0;
}
