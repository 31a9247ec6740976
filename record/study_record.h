// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The study record: every exam and answer, the page last read of each
// course section, and each question's review schedule (FSRS), kept in one
// SQLite file in the learner's state directory.
//
// It never costs the learner anything. Off (--no-record, TAMSO_RECORD=off)
// it reads and writes nothing. When the file cannot be made, opened or
// written (read-only home, full disk) it turns itself off for the rest of
// the run and says so once, in one line that TakeMessage hands out. A
// damaged file is renamed aside (record.sqlite.damaged-YYYYMMDD-HHMMSS,
// its -wal and -shm beside it) and a new one started; nothing is deleted.
//
// Work happens only on events: each answer is committed when it is given
// (WAL journal, so a program killed mid-exam keeps every answer so far),
// in short write transactions that wait up to two seconds for a second
// copy of the program writing the same file.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/fsrs.h"
#include "record/record_place.h"

namespace record {

class Database;

enum class ExamKind { Practice, Final, Review };

// The bank name of the review exam's own row (its answers name the bank of
// each question).
inline constexpr std::string_view ReviewExamBank = "review";

// What an exam window keeps while its exam runs. The exam reaches the file
// with its first answer: an exam closed before any answer leaves nothing.
struct ExamTicket {
  ExamKind Kind = ExamKind::Practice;
  std::string Bank;    // the question file's base name: "law", "exam" ...
  int Questions = 0;   // in the exam: 20 for a practice exam, 100 for the final
  std::int64_t StartedAt = 0;
  std::int64_t Id = 0;  // the exam's row, once it has one
  std::uint64_t FileGeneration = 0;
  bool Ended = false;
};

struct GivenAnswer {
  std::string Bank;        // the question's own bank
  std::uint64_t Hash = 0;  // QuestionHash of the question
  int Position = 0;        // in its bank, from 0
  int Chosen = 0;          // 1 to 4
  bool Right = false;
};

// One section of a final exam's score report.
struct SectionTally {
  std::string Name;
  int Right = 0;
  int Total = 0;
};

// One exam as Progress shows it.
struct ExamResult {
  std::int64_t Id = 0;
  std::int64_t StartedAt = 0;
  bool Finished = false;  // false: left with Esc, or the program ended mid-exam
  bool Ended = false;     // false: the program ended mid-exam (or it still runs)
  int Right = 0;
  int Answered = 0;
  int Total = 0;
  int Percent() const { return Total > 0 ? Right * 100 / Total : 0; }
};

// The exams of one bank (practice exams) or of the review exam.
struct BankProgress {
  std::string Bank;
  int Finished = 0;    // exams taken to the end
  int Unfinished = 0;  // exams with answers that did not reach the end
  int Answered = 0;    // answers in all of them
  int Right = 0;
  std::optional<int> LastPercent;  // of the last finished exam
  std::optional<int> BestPercent;  // of the best finished exam
  std::vector<ExamResult> Recent;  // the last ten finished exams, oldest first
};

struct FinalAttempt {
  ExamResult Exam;
  std::vector<SectionTally> Sections;  // empty for an exam that did not end
};

struct ReadingPlace {
  std::string Section;  // the course file's name without .hlp: "law" ...
  int Page = 0;         // the page last shown, from 1
  int Furthest = 0;     // the furthest page shown
  int PageCount = 0;
  std::int64_t UpdatedAt = 0;
};

struct DueQuestion {
  std::string Bank;
  std::uint64_t Hash = 0;
  int Position = -1;  // where the question stood when last answered
  std::int64_t DueDay = 0;
};

class StudyRecord {
 public:
  using WallClock = std::function<std::int64_t()>;  // Unix seconds

  // A record that is off.
  StudyRecord();
  // Opens the record at `place`, creating its directories and file unless
  // `createIfMissing` is false (then a missing file leaves the record off,
  // without a message). `clock` is for tests; the default is the system's.
  explicit StudyRecord(const RecordPlace& place, bool createIfMissing = true, WallClock clock = {});
  ~StudyRecord();
  StudyRecord(const StudyRecord&) = delete;
  StudyRecord& operator=(const StudyRecord&) = delete;

  bool IsOn() const;
  const std::string& FilePath() const { return place_.Path; }

  // The one line for the learner about what went wrong (or that a damaged
  // file was renamed), once; empty when there is nothing to say.
  std::string TakeMessage();

  // ---- Events ---------------------------------------------------------
  ExamTicket BeginExam(ExamKind kind, std::string_view bank, int questions);
  // Commits the answer, and in practice and review exams the question's
  // review schedule. In the final exam a later answer at the same place
  // replaces the earlier one, and the schedules follow at EndExam.
  void RecordAnswer(ExamTicket& exam, const GivenAnswer& answer);
  // `finished`: the exam ran to its end (false: left with Esc). The final
  // exam gives its section scores.
  void EndExam(ExamTicket& exam, bool finished, std::span<const SectionTally> sections = {});
  // A course page shown: `page` from 1 of `pageCount`.
  void RecordPage(std::string_view section, int page, int pageCount);
  // Drops the schedule of a question that its bank no longer holds (its
  // answers stay).
  void RetireQuestion(std::string_view bank, std::uint64_t hash);

  // ---- Queries --------------------------------------------------------
  // Banks of the kind in name order, each with its exams; for the review
  // exam one entry, ReviewExamBank.
  std::vector<BankProgress> ExamProgress(ExamKind kind);
  // Every final exam, oldest first.
  std::vector<FinalAttempt> FinalAttempts();
  std::optional<ReadingPlace> ReadingOf(std::string_view section);
  std::vector<ReadingPlace> Reading();
  // Questions due today or earlier, the longest overdue and least stable
  // first; at most `limit` (0: all).
  std::vector<DueQuestion> DueQuestions(int limit = 0);
  int DueCount();

  // The file holds at most this many pages from now on: writes beyond it
  // fail as on a full disk.
  void LimitPagesForTesting(int pages);

 private:
  bool Open(bool create);
  bool Configure();
  bool ReplaceDamaged(const std::string& reason);
  void Fail(int rc, const std::string& doing);
  template <class Work>
  void Write(Work work);
  int WriteAnswer(ExamTicket& exam, const GivenAnswer& answer);
  int ReviewCard(const GivenAnswer& answer, std::int64_t now);
  int WriteEnd(ExamTicket& exam, bool finished, std::span<const SectionTally> sections);
  std::int64_t Now() const;

  RecordPlace place_;
  WallClock clock_;
  std::unique_ptr<Database> db_;
  std::string message_;
  bool replacedOnce_ = false;
  // Opened only to read (createIfMissing false): a damaged file is left as
  // it is, for the program to set aside when it next keeps the record.
  bool readOnly_ = false;
  std::uint64_t generation_ = 0;
  fsrs::Scheduler scheduler_;
};

}  // namespace record
