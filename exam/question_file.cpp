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
    case QuestionFileFault::Unreadable:
    case QuestionFileFault::BadQuestion: return name + " is damaged or unreadable.";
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

bool IsWholeQuestion(const TQuestion& q) {
  if (q.CorrectChoice() == 0) return false;
  for (const std::string* choice : {&q.AnswerA, &q.AnswerB, &q.AnswerC, &q.AnswerD}) {
    if (choice->empty()) return false;
  }
  for (int f = 0; f < TQuestion::FieldCount; ++f) {
    if (q[static_cast<TQuestion::Field>(f)].find('\0') != std::string::npos) return false;
  }
  return true;
}

QuestionFileRead ReadWholeQuestionFile(TStream& s) {
  QuestionFileRead read = ReadQuestionFile(s);
  if (!read.Questions) return read;
  // The compiler writes nothing behind the last question: bytes there mean
  // a count that lost some of them.
  if (s.GetPos() != s.GetSize()) {
    read.Questions.reset();
    read.Fault = QuestionFileFault::Unreadable;
    return read;
  }
  for (int i = 0; i < read.Questions->Count(); ++i) {
    if (!IsWholeQuestion(*static_cast<const TQuestion*>(read.Questions->At(i)))) {
      read.Questions.reset();
      read.Fault = QuestionFileFault::BadQuestion;
      read.FaultPosition = i;
      return read;
    }
  }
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
      read = ReadWholeQuestionFile(s);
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
