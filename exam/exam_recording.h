// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// What an exam window tells the study record: the exam begins when the
// window opens, each answer is handed on as it is given, and the exam ends
// when its score shows (finished) or when the window closes before that
// (left with Esc or the close box: unfinished). Without a record, or with
// one that is off, nothing is written.

#include <cstdint>
#include <span>
#include <string>

#include "record/study_record.h"

class TQuestion;

// How the record knows `question`: the hash of its seven fields.
std::uint64_t QuestionHashOf(const TQuestion& question);

class ExamRecording {
 public:
  // Records nothing.
  ExamRecording() = default;
  // `record` may be null (nothing is recorded); it outlives this object.
  ExamRecording(record::StudyRecord* record, record::ExamKind kind, const std::string& bank, int questions);
  // An exam that did not end ends now, unfinished.
  ~ExamRecording();
  ExamRecording(const ExamRecording&) = delete;
  ExamRecording& operator=(const ExamRecording&) = delete;
  ExamRecording(ExamRecording&& other) noexcept;
  ExamRecording& operator=(ExamRecording&& other) noexcept;

  // The learner chose `choice` (1 to 4; any other value is no answer and
  // is not recorded) for the question at `position` of the bank `bank`.
  void Answer(const std::string& bank, int position, const TQuestion& question, int choice);
  // The exam is over: `finished` when it ran to its score.
  void End(bool finished, std::span<const record::SectionTally> sections = {});

 private:
  record::StudyRecord* record_ = nullptr;
  record::ExamTicket ticket_;
};
