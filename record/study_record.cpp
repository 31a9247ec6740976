// SPDX-License-Identifier: BSD-2-Clause
#include "record/study_record.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "record/local_time.h"
#include "record/record_schema.h"
#include "record/sqlite_db.h"

namespace record {

namespace {

constexpr int kBusyTimeoutMs = 2000;

bool Exists(const std::string& path) {
  struct stat st{};
  return lstat(path.c_str(), &st) == 0;
}

// Makes `dir` and every missing directory above it, each readable by its
// owner only. 0 when it is there, else the errno of the failure.
int MakeDirectories(const std::string& dir) {
  for (std::size_t end = 1; end <= dir.size(); ++end) {
    if (end != dir.size() && dir[end] != '/') continue;
    const std::string part = dir.substr(0, end);
    if (mkdir(part.c_str(), 0700) == 0) continue;
    const int error = errno;
    if (error != EEXIST) return error;
    struct stat st{};
    if (stat(part.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  }
  return 0;
}

bool IsDamage(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

// Whether the file is empty or begins as every SQLite database does. A
// file that does not is set aside before SQLite opens it, which could
// otherwise take up or truncate a journal beside it.
bool LooksLikeDatabase(const std::string& path) {
  static constexpr char kHeader[] = "SQLite format 3";  // and its terminating zero: 16 bytes
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return true;  // missing, or not readable: SQLite will say
  char head[sizeof kHeader] = {};
  const std::size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  return n == 0 || (n == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0);
}

const char* KindName(ExamKind kind) {
  switch (kind) {
    case ExamKind::Practice: return "practice";
    case ExamKind::Final: return "final";
    case ExamKind::Review: return "review";
  }
  return "practice";
}

std::int64_t Signed(std::uint64_t hash) { return static_cast<std::int64_t>(hash); }

// Exam rows as the queries read them: id, started_at, ended_at, finished,
// correct_count, answered, total.
constexpr const char* kExamColumns = "id, started_at, ended_at, finished, correct_count, answered, total";

ExamResult ReadExam(const Statement& s) {
  ExamResult e;
  e.Id = s.Int(0);
  e.StartedAt = s.Int(1);
  e.Ended = !s.IsNull(2);
  e.Finished = s.Int(3) != 0;
  e.Right = static_cast<int>(s.Int(4));
  e.Answered = static_cast<int>(s.Int(5));
  e.Total = static_cast<int>(s.Int(6));
  return e;
}

}  // namespace

StudyRecord::StudyRecord() { place_.Off = true; }

StudyRecord::StudyRecord(const RecordPlace& place, bool createIfMissing, WallClock clock)
    : place_(place), clock_(std::move(clock)), readOnly_(!createIfMissing) {
  if (place_.Off) {
    message_ = place_.Problem;
    return;
  }
  if (!createIfMissing && !Exists(place_.Path)) return;
  if (createIfMissing) {
    if (const int error = MakeDirectories(place_.Directory); error != 0) {
      message_ = "Study record off: cannot create " + place_.Directory + ": " + std::strerror(error);
      return;
    }
  }
  if (!LooksLikeDatabase(place_.Path)) {
    ReplaceDamaged("file is not a database");
    return;
  }
  Open(createIfMissing);
}

StudyRecord::~StudyRecord() = default;

bool StudyRecord::IsOn() const { return db_ != nullptr; }

std::string StudyRecord::TakeMessage() { return std::exchange(message_, std::string()); }

std::int64_t StudyRecord::Now() const { return clock_ ? clock_() : static_cast<std::int64_t>(std::time(nullptr)); }

bool StudyRecord::Open(bool create) {
  db_ = std::make_unique<Database>();
  if (const int rc = db_->Open(place_.Path, create); rc != SQLITE_OK) {
    const std::string reason = db_->FailureText(rc);
    db_.reset();
    message_ += (message_.empty() ? "" : "; ") + std::string("Study record off: cannot open ") + place_.Path + ": " + reason;
    return false;
  }
  return Configure();
}

bool StudyRecord::Configure() {
  sqlite3_busy_timeout(db_->Handle(), kBusyTimeoutMs);
  if (sqlite3_db_readonly(db_->Handle(), "main") == 1) {
    db_.reset();
    message_ = "Study record off: cannot write " + place_.Path + ": the file is read-only";
    return false;
  }
  // The version first: a file of a later program is not to be touched,
  // not even its journal mode.
  std::int64_t version = 0;
  if (const int rc = db_->QueryInt("PRAGMA user_version", version); rc != SQLITE_OK) {
    Fail(rc, "open");
    return IsOn();
  }
  if (version < 0 || version > CurrentSchemaVersion) {
    db_.reset();
    message_ = "Study record off: " + place_.Path + " was written by a newer tamso (record version " +
               std::to_string(version) + ")";
    return false;
  }
  // The journal mode is kept in the file: after the first start this only
  // reads it. NORMAL syncs at checkpoints only: a commit survives the
  // program's death, though not necessarily the machine's.
  std::string mode;
  int rc = db_->QueryText("PRAGMA journal_mode = WAL", mode);
  if (rc == SQLITE_OK) rc = db_->Execute("PRAGMA synchronous = NORMAL");
  if (rc == SQLITE_OK) {
    const SchemaCheck schema = UpgradeSchema(*db_);
    rc = schema.Newer ? SQLITE_ERROR : schema.Result;
  }
  if (rc != SQLITE_OK) {
    Fail(rc, "open");
    return IsOn();
  }
  return true;
}

bool StudyRecord::ReplaceDamaged(const std::string& reason) {
  db_.reset();
  if (readOnly_) {
    message_ = "Study record damaged (" + reason + "): " + place_.Path +
               " is left as it is; tamso sets it aside and starts a new one when it next runs";
    return false;
  }
  if (replacedOnce_) {
    message_ = "Study record off: the new " + place_.Path + " is damaged too (" + reason + ")";
    return false;
  }
  replacedOnce_ = true;
  const std::string stamped = place_.Path + ".damaged-" + LocalStamp(Now());
  std::string aside = stamped;
  for (int n = 2; Exists(aside); ++n) aside = stamped + "-" + std::to_string(n);
  if (std::rename(place_.Path.c_str(), aside.c_str()) != 0) {
    message_ = "Study record off: " + place_.Path + " is damaged (" + reason + ") and cannot be renamed: " +
               std::strerror(errno);
    return false;
  }
  // A journal left beside the old file belongs to it: a new file must not
  // take it up.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = place_.Path + suffix;
    if (Exists(from) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
      message_ = "Study record off: " + place_.Path + " is damaged (" + reason + "), kept as " + aside +
                 ", but its " + suffix + " file cannot be renamed: " + std::strerror(errno);
      return false;
    }
  }
  ++generation_;
  message_ = "Study record damaged (" + reason + "): kept as " + aside + "; a new one is started at " + place_.Path;
  return Open(true);
}

void StudyRecord::Fail(int rc, const std::string& doing) {
  if (!db_) return;
  const std::string reason = db_->FailureText(rc);
  if (IsDamage(rc)) {
    ReplaceDamaged(reason);
    return;
  }
  db_.reset();
  message_ = "Study record off: cannot " + doing + " " + place_.Path + ": " + reason;
}

// Runs `work` (which gives SQLite's code) in one write transaction. On a
// damaged file the file is replaced and the work done once more on the
// new one; on any other failure the record goes off.
template <class Work>
void StudyRecord::Write(Work work) {
  for (int attempt = 0; attempt < 2 && db_; ++attempt) {
    const std::uint64_t generation = generation_;
    int rc = db_->Execute("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
      rc = work();
      if (rc == SQLITE_OK) rc = db_->Execute("COMMIT");
      if (rc != SQLITE_OK) db_->Execute("ROLLBACK");
    }
    if (rc == SQLITE_OK) return;
    Fail(rc, "write");
    if (generation_ == generation) return;
  }
}

// ---- Events -------------------------------------------------------------

ExamTicket StudyRecord::BeginExam(ExamKind kind, std::string_view bank, int questions) {
  ExamTicket ticket;
  ticket.Kind = kind;
  ticket.Bank = std::string(bank);
  ticket.Questions = questions;
  ticket.StartedAt = IsOn() ? Now() : 0;
  return ticket;
}

void StudyRecord::RecordAnswer(ExamTicket& exam, const GivenAnswer& answer) {
  if (!IsOn() || exam.Ended) return;
  Write([&] { return WriteAnswer(exam, answer); });
}

int StudyRecord::WriteAnswer(ExamTicket& exam, const GivenAnswer& answer) {
  const std::int64_t now = Now();
  std::int64_t id = exam.FileGeneration == generation_ ? exam.Id : 0;
  if (id == 0) {
    Statement insert(*db_, "INSERT INTO exams (kind, bank, started_at, total) VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, std::string_view(KindName(exam.Kind))).Bind(2, exam.Bank).Bind(3, exam.StartedAt);
    insert.Bind(4, static_cast<std::int64_t>(exam.Questions));
    if (const int rc = insert.Run(); rc != SQLITE_OK) return rc;
    id = sqlite3_last_insert_rowid(db_->Handle());
  }
  Statement put(*db_,
                "INSERT INTO answers (exam_id, bank, position, question_hash, chosen, correct, answered_at)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (exam_id, bank, position) DO UPDATE SET"
                " question_hash = excluded.question_hash, chosen = excluded.chosen, correct = excluded.correct,"
                " answered_at = excluded.answered_at");
  put.Bind(1, id).Bind(2, answer.Bank).Bind(3, static_cast<std::int64_t>(answer.Position)).Bind(4, Signed(answer.Hash));
  put.Bind(5, static_cast<std::int64_t>(answer.Chosen)).Bind(6, static_cast<std::int64_t>(answer.Right)).Bind(7, now);
  if (const int rc = put.Run(); rc != SQLITE_OK) return rc;
  // The exam's counts follow every answer, so that an exam the program
  // never ended still shows what was given.
  Statement count(*db_,
                  "UPDATE exams SET answered = (SELECT count(*) FROM answers WHERE exam_id = ?1),"
                  " correct_count = (SELECT count(*) FROM answers WHERE exam_id = ?1 AND correct) WHERE id = ?1");
  if (const int rc = count.Bind(1, id).Run(); rc != SQLITE_OK) return rc;
  if (exam.Kind != ExamKind::Final) {
    if (const int rc = ReviewCard(answer, now); rc != SQLITE_OK) return rc;
  }
  // Set before the commit: a commit that fails turns the record off or
  // replaces the file (a new generation), and either makes the id moot.
  exam.Id = id;
  exam.FileGeneration = generation_;
  return SQLITE_OK;
}

int StudyRecord::ReviewCard(const GivenAnswer& answer, std::int64_t now) {
  fsrs::Card card;
  Statement get(*db_,
                "SELECT state, stability, difficulty, reps, lapses, last_day, due_day FROM cards"
                " WHERE bank = ?1 AND question_hash = ?2");
  get.Bind(1, answer.Bank).Bind(2, Signed(answer.Hash));
  const int found = get.Step();
  if (found == SQLITE_ROW) {
    card.State = static_cast<fsrs::CardState>(get.Int(0));
    card.Memory = {get.Real(1), get.Real(2)};
    card.Reps = static_cast<int>(get.Int(3));
    card.Lapses = static_cast<int>(get.Int(4));
    card.LastDay = get.Int(5);
    card.DueDay = get.Int(6);
  } else if (found != SQLITE_DONE) {
    return found;
  }
  const fsrs::Card next = fsrs::Review(scheduler_, card, answer.Right ? fsrs::Rating::Good : fsrs::Rating::Again,
                                       LocalDay(now));
  Statement put(*db_,
                "INSERT OR REPLACE INTO cards (bank, question_hash, state, stability, difficulty, reps, lapses,"
                " last_review, last_day, due_day, position) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  put.Bind(1, answer.Bank).Bind(2, Signed(answer.Hash)).Bind(3, static_cast<std::int64_t>(next.State));
  put.Bind(4, next.Memory.Stability).Bind(5, next.Memory.Difficulty).Bind(6, static_cast<std::int64_t>(next.Reps));
  put.Bind(7, static_cast<std::int64_t>(next.Lapses)).Bind(8, now).Bind(9, next.LastDay).Bind(10, next.DueDay);
  put.Bind(11, static_cast<std::int64_t>(answer.Position));
  return put.Run();
}

void StudyRecord::EndExam(ExamTicket& exam, bool finished, std::span<const SectionTally> sections) {
  if (exam.Ended) return;
  exam.Ended = true;
  if (!IsOn() || exam.Id == 0 || exam.FileGeneration != generation_) return;
  Write([&] { return WriteEnd(exam, finished, sections); });
}

int StudyRecord::WriteEnd(ExamTicket& exam, bool finished, std::span<const SectionTally> sections) {
  const std::int64_t now = Now();
  Statement end(*db_, "UPDATE exams SET ended_at = ?2, finished = ?3 WHERE id = ?1");
  if (const int rc = end.Bind(1, exam.Id).Bind(2, now).Bind(3, static_cast<std::int64_t>(finished)).Run();
      rc != SQLITE_OK) {
    return rc;
  }
  for (std::size_t i = 0; i < sections.size(); ++i) {
    Statement put(*db_,
                  "INSERT OR REPLACE INTO final_sections (exam_id, section, name, correct, total)"
                  " VALUES (?1, ?2, ?3, ?4, ?5)");
    put.Bind(1, exam.Id).Bind(2, static_cast<std::int64_t>(i)).Bind(3, sections[i].Name);
    put.Bind(4, static_cast<std::int64_t>(sections[i].Right)).Bind(5, static_cast<std::int64_t>(sections[i].Total));
    if (const int rc = put.Run(); rc != SQLITE_OK) return rc;
  }
  if (exam.Kind != ExamKind::Final) return SQLITE_OK;
  // The final exam's answers may change until it ends: its questions are
  // scheduled by the answers that stand at the end.
  std::vector<GivenAnswer> answers;
  Statement given(*db_, "SELECT bank, question_hash, position, chosen, correct FROM answers WHERE exam_id = ?1");
  given.Bind(1, exam.Id);
  int rc = SQLITE_OK;
  while ((rc = given.Step()) == SQLITE_ROW) {
    answers.push_back({given.Text(0), static_cast<std::uint64_t>(given.Int(1)), static_cast<int>(given.Int(2)),
                       static_cast<int>(given.Int(3)), given.Int(4) != 0});
  }
  if (rc != SQLITE_DONE) return rc;
  for (const GivenAnswer& a : answers) {
    if ((rc = ReviewCard(a, now)) != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

void StudyRecord::RecordPage(std::string_view section, int page, int pageCount) {
  if (!IsOn()) return;
  Write([&] {
    Statement put(*db_,
                  "INSERT INTO reading (section, page, furthest, page_count, updated_at) VALUES (?1, ?2, ?2, ?3, ?4)"
                  " ON CONFLICT (section) DO UPDATE SET page = excluded.page,"
                  " furthest = min(max(furthest, excluded.page), excluded.page_count),"
                  " page_count = excluded.page_count, updated_at = excluded.updated_at");
    put.Bind(1, section).Bind(2, static_cast<std::int64_t>(page)).Bind(3, static_cast<std::int64_t>(pageCount));
    return put.Bind(4, Now()).Run();
  });
}

void StudyRecord::RetireQuestion(std::string_view bank, std::uint64_t hash) {
  if (!IsOn()) return;
  Write([&] {
    Statement drop(*db_, "DELETE FROM cards WHERE bank = ?1 AND question_hash = ?2");
    return drop.Bind(1, bank).Bind(2, Signed(hash)).Run();
  });
}

void StudyRecord::LimitPagesForTesting(int pages) {
  if (!IsOn()) return;
  std::int64_t limit = 0;
  db_->QueryInt(("PRAGMA max_page_count = " + std::to_string(pages)).c_str(), limit);
}

// ---- Queries ------------------------------------------------------------

std::vector<BankProgress> StudyRecord::ExamProgress(ExamKind kind) {
  std::vector<BankProgress> banks;
  if (!IsOn()) return banks;
  const std::string_view kindName = KindName(kind);
  Statement summary(*db_,
                    "SELECT bank, count(*) FILTER (WHERE finished), count(*) FILTER (WHERE NOT finished),"
                    " sum(answered), sum(correct_count),"
                    " max(correct_count * 100 / total) FILTER (WHERE finished AND total > 0)"
                    " FROM exams WHERE kind = ?1 GROUP BY bank ORDER BY bank");
  summary.Bind(1, kindName);
  int rc = SQLITE_OK;
  while ((rc = summary.Step()) == SQLITE_ROW) {
    BankProgress b;
    b.Bank = summary.Text(0);
    b.Finished = static_cast<int>(summary.Int(1));
    b.Unfinished = static_cast<int>(summary.Int(2));
    b.Answered = static_cast<int>(summary.Int(3));
    b.Right = static_cast<int>(summary.Int(4));
    if (!summary.IsNull(5)) b.BestPercent = static_cast<int>(summary.Int(5));
    banks.push_back(std::move(b));
  }
  if (rc != SQLITE_DONE) {
    Fail(rc, "read");
    return {};
  }
  for (BankProgress& b : banks) {
    Statement recent(*db_, (std::string("SELECT ") + kExamColumns +
                            " FROM exams WHERE kind = ?1 AND bank = ?2 AND finished"
                            " ORDER BY started_at DESC, id DESC LIMIT 10")
                               .c_str());
    recent.Bind(1, kindName).Bind(2, b.Bank);
    while ((rc = recent.Step()) == SQLITE_ROW) b.Recent.insert(b.Recent.begin(), ReadExam(recent));
    if (rc != SQLITE_DONE) {
      Fail(rc, "read");
      return {};
    }
    if (!b.Recent.empty()) b.LastPercent = b.Recent.back().Percent();
  }
  return banks;
}

std::vector<FinalAttempt> StudyRecord::FinalAttempts() {
  std::vector<FinalAttempt> attempts;
  if (!IsOn()) return attempts;
  Statement exams(*db_, (std::string("SELECT ") + kExamColumns +
                         " FROM exams WHERE kind = 'final' ORDER BY started_at, id")
                            .c_str());
  int rc = SQLITE_OK;
  while ((rc = exams.Step()) == SQLITE_ROW) attempts.push_back({ReadExam(exams), {}});
  if (rc == SQLITE_DONE) {
    Statement sections(*db_, "SELECT name, correct, total FROM final_sections WHERE exam_id = ?1 ORDER BY section");
    for (FinalAttempt& a : attempts) {
      sections.Reset();
      sections.Bind(1, a.Exam.Id);
      while ((rc = sections.Step()) == SQLITE_ROW) {
        a.Sections.push_back({sections.Text(0), static_cast<int>(sections.Int(1)), static_cast<int>(sections.Int(2))});
      }
      if (rc != SQLITE_DONE) break;
    }
  }
  if (rc != SQLITE_DONE) {
    Fail(rc, "read");
    return {};
  }
  return attempts;
}

std::vector<ReadingPlace> StudyRecord::Reading() {
  std::vector<ReadingPlace> places;
  if (!IsOn()) return places;
  Statement s(*db_, "SELECT section, page, furthest, page_count, updated_at FROM reading ORDER BY section");
  int rc = SQLITE_OK;
  while ((rc = s.Step()) == SQLITE_ROW) {
    places.push_back({s.Text(0), static_cast<int>(s.Int(1)), static_cast<int>(s.Int(2)), static_cast<int>(s.Int(3)),
                      s.Int(4)});
  }
  if (rc != SQLITE_DONE) {
    Fail(rc, "read");
    return {};
  }
  return places;
}

std::optional<ReadingPlace> StudyRecord::ReadingOf(std::string_view section) {
  if (!IsOn()) return std::nullopt;
  Statement s(*db_, "SELECT section, page, furthest, page_count, updated_at FROM reading WHERE section = ?1");
  s.Bind(1, section);
  const int rc = s.Step();
  if (rc == SQLITE_ROW) {
    return ReadingPlace{s.Text(0), static_cast<int>(s.Int(1)), static_cast<int>(s.Int(2)), static_cast<int>(s.Int(3)),
                        s.Int(4)};
  }
  if (rc != SQLITE_DONE) Fail(rc, "read");
  return std::nullopt;
}

std::vector<DueQuestion> StudyRecord::DueQuestions(int limit) {
  std::vector<DueQuestion> due;
  if (!IsOn()) return due;
  Statement s(*db_,
              "SELECT bank, question_hash, position, due_day FROM cards WHERE due_day <= ?1"
              " ORDER BY due_day, stability, bank, position LIMIT ?2");
  s.Bind(1, LocalDay(Now())).Bind(2, static_cast<std::int64_t>(limit > 0 ? limit : -1));
  int rc = SQLITE_OK;
  while ((rc = s.Step()) == SQLITE_ROW) {
    due.push_back({s.Text(0), static_cast<std::uint64_t>(s.Int(1)), static_cast<int>(s.Int(2)), s.Int(3)});
  }
  if (rc != SQLITE_DONE) {
    Fail(rc, "read");
    return {};
  }
  return due;
}

int StudyRecord::DueCount() {
  if (!IsOn()) return 0;
  Statement s(*db_, "SELECT count(*) FROM cards WHERE due_day <= ?1");
  s.Bind(1, LocalDay(Now()));
  const int rc = s.Step();
  if (rc == SQLITE_ROW) return static_cast<int>(s.Int(0));
  Fail(rc, "read");
  return 0;
}

}  // namespace record
