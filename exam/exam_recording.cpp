// SPDX-License-Identifier: BSD-2-Clause
#include "exam/exam_recording.h"

#include <utility>

#include "exam/question.h"
#include "record/question_hash.h"

std::uint64_t QuestionHashOf(const TQuestion& q) {
  return record::QuestionHash(
      {q.QuestionText, q.QuestionMore, q.AnswerA, q.AnswerB, q.AnswerC, q.AnswerD, q.CorrectAnswer});
}

ExamRecording::ExamRecording(record::StudyRecord* record, record::ExamKind kind, const std::string& bank,
                             int questions)
    : record_(record) {
  if (record_) ticket_ = record_->BeginExam(kind, bank, questions);
}

ExamRecording::~ExamRecording() { End(false); }

ExamRecording::ExamRecording(ExamRecording&& other) noexcept
    : record_(std::exchange(other.record_, nullptr)), ticket_(std::move(other.ticket_)) {}

ExamRecording& ExamRecording::operator=(ExamRecording&& other) noexcept {
  if (this != &other) {
    End(false);
    record_ = std::exchange(other.record_, nullptr);
    ticket_ = std::move(other.ticket_);
  }
  return *this;
}

void ExamRecording::Answer(const std::string& bank, int position, const TQuestion& question, int choice) {
  if (!record_ || choice < 1 || choice > 4) return;
  record_->RecordAnswer(ticket_, {bank, QuestionHashOf(question), position, choice,
                                  choice == question.CorrectChoice()});
}

void ExamRecording::End(bool finished, std::span<const record::SectionTally> sections) {
  if (!record_) return;
  record_->EndExam(ticket_, finished, sections);
  record_ = nullptr;
}
