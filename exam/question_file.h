// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Question files: base name + ".stm", one collection (type 50) of TQuestion
// records in position order. Only one exam window is open at a time, so the
// loaded file lives in one program-wide slot; the window that loaded it
// owns it and releases it when it closes.

#include <memory>
#include <string>

#include "exam/question.h"
#include "platform/tv/collection.h"

class TStream;

// The loaded questions, or null.
extern std::unique_ptr<TCollection> Questions;
// The base name of the file last loaded ("law", "math", ...).
extern std::string ExamBaseName;

// The question at `position` of `Questions`, null outside it. Every item
// of a loaded file is a question.
const TQuestion* QuestionAt(int position);

enum class QuestionFileFault {
  None,
  Missing,        // no such file
  CannotOpen,     // the file exists but does not open
  Unreadable,     // short data, or bytes that are not a collection of questions
  AbsentItem,     // an item is null or not a question (at FaultPosition)
  TooMany,        // more than MaxQuestionsPerFile questions
  TooFew,         // fewer than the exam needs
  BadQuestion,    // a question that no content compiler writes (at FaultPosition)
};

struct QuestionFileRead {
  std::unique_ptr<TCollection> Questions;  // null unless Fault is None
  QuestionFileFault Fault = QuestionFileFault::None;
  int FaultPosition = -1;  // for AbsentItem, from 0
};

// Reads one question file's object from `s` and checks that it is a
// collection of at most MaxQuestionsPerFile questions, none absent.
QuestionFileRead ReadQuestionFile(TStream& s);

// Whether a question holds what the content compiler makes of every
// question: a correct answer of one digit 1 to 4, four choices that are not
// empty, and no character 0 in any field (source text cannot hold one).
// Anything else is a damaged file: a key of "7" would judge every answer
// wrong.
bool IsWholeQuestion(const TQuestion& q);
// The exams' reading of a question file: ReadQuestionFile, and then the
// file must end with its last question (else Unreadable) and every
// question must be whole (else BadQuestion, at the first that is not).
QuestionFileRead ReadWholeQuestionFile(TStream& s);

struct QuestionFileResult {
  bool Ok = false;
  std::string Message;  // for the user when not Ok
};

// The loading step of the exam windows: ExamBaseName := baseName, then the
// file baseName + ".stm" in the current directory is opened read-only and
// read whole into Questions. A file that is missing, unreadable, has an
// absent item or a question that is not whole, more than
// MaxQuestionsPerFile questions or fewer than `questionsNeeded` leaves
// Questions null and says why in Message.
QuestionFileResult LoadQuestionFile(const std::string& baseName, int questionsNeeded);

// The window's part when it closes: destroys Questions with every record.
void ReleaseQuestions();
