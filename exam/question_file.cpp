// SPDX-License-Identifier: BSD-2-Clause
#include "exam/question_file.h"

#include <cctype>
#include <cerrno>
#include <typeinfo>

#include "exam/exam_limits.h"
#include "platform/tv/buf_stream.h"

std::unique_ptr<TCollection> Questions;
std::string ExamBaseName;

namespace {

// The buffer the exam windows have always read question files through.
constexpr std::size_t QuestionFileBufferSize = 2024;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string QuestionFileMessage(const std::string& fileName, const QuestionFileRead& read, int count,
                                int questionsNeeded) {
  const std::string name = "The question file " + Upper(fileName);
  switch (read.Fault) {
    case QuestionFileFault::None: return {};
    case QuestionFileFault::Missing: return name + " is missing.";
    case QuestionFileFault::CannotOpen: return name + " cannot be opened.";
    case QuestionFileFault::Unreadable: return name + " is damaged or unreadable.";
    case QuestionFileFault::AbsentItem:
      return name + " is damaged: question " + std::to_string(read.FaultPosition + 1) + " is missing.";
    case QuestionFileFault::TooMany:
      return name + " has more than " + std::to_string(MaxQuestionsPerFile) + " questions.";
    case QuestionFileFault::TooFew:
      return name + " has " + std::to_string(count) + " questions; this exam needs " +
             std::to_string(questionsNeeded) + ".";
  }
  return name + " cannot be read.";
}

}  // namespace

const TQuestion* QuestionAt(int position) {
  if (!Questions) return nullptr;
  return dynamic_cast<const TQuestion*>(Questions->At(position));
}

QuestionFileRead ReadQuestionFile(TStream& s) {
  QuestionFileRead read;
  std::unique_ptr<TObject> object(s.Get());
  const TObject* got = object.get();
  // Exactly the framework's collection: a derived one is some other file.
  if (s.Status != stOk || !got || typeid(*got) != typeid(TCollection)) {
    read.Fault = QuestionFileFault::Unreadable;
    return read;
  }
  std::unique_ptr<TCollection> questions(static_cast<TCollection*>(object.release()));
  if (questions->Count() > MaxQuestionsPerFile) {
    read.Fault = QuestionFileFault::TooMany;
    return read;
  }
  for (int i = 0; i < questions->Count(); ++i) {
    if (dynamic_cast<const TQuestion*>(questions->At(i)) == nullptr) {
      read.Fault = QuestionFileFault::AbsentItem;
      read.FaultPosition = i;
      return read;
    }
  }
  read.Questions = std::move(questions);
  return read;
}

QuestionFileResult LoadQuestionFile(const std::string& baseName, int questionsNeeded) {
  ExamBaseName = baseName;
  Questions.reset();
  const std::string fileName = baseName + ".stm";
  QuestionFileRead read;
  int count = 0;
  {
    // Read-only: the file is only read, and an installation may be read-only.
    TBufStream s(fileName, stOpenRead, QuestionFileBufferSize);
    if (s.Status == stInitError) {
      read.Fault = s.ErrorInfo == ENOENT ? QuestionFileFault::Missing : QuestionFileFault::CannotOpen;
    } else {
      read = ReadQuestionFile(s);
      if (read.Questions) {
        count = read.Questions->Count();
        if (count < questionsNeeded) {
          read.Fault = QuestionFileFault::TooFew;
          read.Questions.reset();
        }
      }
    }
  }
  if (read.Fault != QuestionFileFault::None) return {false, QuestionFileMessage(fileName, read, count, questionsNeeded)};
  Questions = std::move(read.Questions);
  return {true, {}};
}

void ReleaseQuestions() { Questions.reset(); }
