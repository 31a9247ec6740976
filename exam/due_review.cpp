// SPDX-License-Identifier: BSD-2-Clause
#include "exam/due_review.h"

#include <map>

#include "exam/exam_recording.h"
#include "exam/question.h"
#include "exam/question_file.h"
#include "platform/tv/buf_stream.h"
#include "record/study_parts.h"
#include "record/study_record.h"

namespace {

// The questions of `bank`, read and checked as the exams read them; null
// when the file does not load.
std::unique_ptr<TCollection> ReadBank(const std::string& bank) {
  TBufStream s(bank + ".stm", stOpenRead, 2048);
  if (s.Status != stOk) return nullptr;
  return ReadWholeQuestionFile(s).Questions;
}

const TQuestion* At(const TCollection& questions, int position) {
  return position >= 0 && position < questions.Count() ? dynamic_cast<const TQuestion*>(questions.At(position))
                                                       : nullptr;
}

// The position of the question with `hash` in `questions`, where it was
// last seen (`hint`) first; -1 when it is not there.
int FindQuestion(const TCollection& questions, std::uint64_t hash, int hint) {
  if (const TQuestion* q = At(questions, hint); q && QuestionHashOf(*q) == hash) return hint;
  for (int p = 0; p < questions.Count(); ++p) {
    if (const TQuestion* q = At(questions, p); q && QuestionHashOf(*q) == hash) return p;
  }
  return -1;
}

}  // namespace

DueReviewQuestions GatherDueQuestions(record::StudyRecord& record, int limit) {
  DueReviewQuestions exam;
  exam.Questions = std::make_unique<TCollection>(limit, 1);
  std::map<std::string, std::unique_ptr<TCollection>> banks;
  // All that are due, in the record's order: those that cannot be found
  // leave room for the next.
  for (const record::DueQuestion& due : record.DueQuestions()) {
    if (exam.Count() >= limit) break;
    auto bank = banks.find(due.Bank);
    if (bank == banks.end()) bank = banks.emplace(due.Bank, ReadBank(due.Bank)).first;
    if (!bank->second) continue;
    const int position = FindQuestion(*bank->second, due.Hash, due.Position);
    if (position < 0) {
      record.RetireQuestion(due.Bank, due.Hash);
      continue;
    }
    auto copy = std::make_unique<TQuestion>(*At(*bank->second, position));
    if (!exam.Questions->Insert(copy.get())) break;
    copy.release();
    exam.Sources.push_back({due.Bank, position});
  }
  return exam;
}

std::string BankTitle(const std::string& bank) {
  for (const record::StudyPart& part : record::PracticeBanks)
    if (part.Key == bank) return std::string(part.Title);
  if (bank == record::FinalExamBank.Key) return std::string(record::FinalExamBank.Title);
  return bank;
}
