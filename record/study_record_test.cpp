// SPDX-License-Identifier: BSD-2-Clause
// The study record on a scratch state directory (XDG_STATE_HOME points
// into a fresh temporary directory for each test; TZ is UTC so that days
// are whole multiples of 86,400 seconds).
#include "record/study_record.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "record/record_schema.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kMonday = 1741000000;  // 2025-03-03 11:06:40 UTC
constexpr std::int64_t kDay = 86400;

// A raw connection, to look at the file apart from the record's own code.
class RawFile {
 public:
  explicit RawFile(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawFile() { sqlite3_close(db_); }
  std::int64_t Int(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      value = sqlite3_column_int64(s, 0);
    }
    sqlite3_finalize(s);
    return value;
  }
  std::string Text(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      if (const unsigned char* t = sqlite3_column_text(s, 0)) value = reinterpret_cast<const char*>(t);
    }
    sqlite3_finalize(s);
    return value;
  }
  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StudyRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tamso-record-test-XXXXXX";
    root_ = mkdtemp(pattern);
    ::setenv("XDG_STATE_HOME", (root_ + "/state").c_str(), 1);
    ::unsetenv("TAMSO_RECORD");
    ::setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    ::unsetenv("XDG_STATE_HOME");
    fs::remove_all(root_);
  }

  record::RecordPlace Place() const { return record::ChooseRecordPlace(false); }
  std::string Path() const { return root_ + "/state/tamso/record.sqlite"; }
  record::StudyRecord::WallClock Clock() {
    return [this] { return now_; };
  }
  std::unique_ptr<record::StudyRecord> Open() { return std::make_unique<record::StudyRecord>(Place(), true, Clock()); }

  static record::GivenAnswer Answer(std::string bank, std::uint64_t hash, int position, bool right) {
    return {std::move(bank), hash, position, right ? 1 : 2, right};
  }

  std::string root_;
  std::int64_t now_ = kMonday;
};

// ---- The file and its schema ------------------------------------------------

TEST_F(StudyRecordTest, FirstUseMakesThePrivateDirectoryAndAWalFileOfTheCurrentVersion) {
  auto r = Open();
  ASSERT_TRUE(r->IsOn());
  EXPECT_EQ(r->TakeMessage(), "");
  EXPECT_EQ(r->FilePath(), Path());
  struct stat st{};
  ASSERT_EQ(stat((root_ + "/state/tamso").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  RawFile raw(Path());
  EXPECT_EQ(raw.Int("PRAGMA user_version"), record::CurrentSchemaVersion);
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.Int("SELECT count(*) FROM sqlite_master WHERE name IN ('exams', 'answers', 'final_sections',"
                    " 'reading', 'cards')"),
            5);
}

// Version 1 as it shipped, written out here so that the upgrade is tested
// against the file an older program left, not against today's code.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE exams (id INTEGER PRIMARY KEY, kind TEXT NOT NULL, bank TEXT NOT NULL, started_at INTEGER NOT NULL,
  ended_at INTEGER, finished INTEGER NOT NULL DEFAULT 0, correct_count INTEGER NOT NULL DEFAULT 0,
  answered INTEGER NOT NULL DEFAULT 0, total INTEGER NOT NULL);
CREATE INDEX exams_by_bank ON exams (kind, bank, started_at);
CREATE TABLE answers (exam_id INTEGER NOT NULL, bank TEXT NOT NULL, position INTEGER NOT NULL,
  question_hash INTEGER NOT NULL, chosen INTEGER NOT NULL, correct INTEGER NOT NULL, answered_at INTEGER NOT NULL,
  PRIMARY KEY (exam_id, bank, position)) WITHOUT ROWID;
CREATE INDEX answers_by_question ON answers (bank, question_hash);
CREATE TABLE final_sections (exam_id INTEGER NOT NULL, section INTEGER NOT NULL, name TEXT NOT NULL,
  correct INTEGER NOT NULL, total INTEGER NOT NULL, PRIMARY KEY (exam_id, section)) WITHOUT ROWID;
CREATE TABLE reading (section TEXT PRIMARY KEY, page INTEGER NOT NULL, page_count INTEGER NOT NULL,
  updated_at INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE cards (bank TEXT NOT NULL, question_hash INTEGER NOT NULL, state INTEGER NOT NULL,
  stability REAL NOT NULL, difficulty REAL NOT NULL, reps INTEGER NOT NULL, lapses INTEGER NOT NULL,
  last_review INTEGER NOT NULL, last_day INTEGER NOT NULL, due_day INTEGER NOT NULL,
  PRIMARY KEY (bank, question_hash)) WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";

TEST_F(StudyRecordTest, AFileOfVersion1IsUpgradedInPlaceKeepingItsHistory) {
  fs::create_directories(root_ + "/state/tamso");
  {
    RawFile old(Path());
    ASSERT_EQ(old.Exec(kVersion1), SQLITE_OK);
    const std::string day = std::to_string(kMonday / kDay);
    ASSERT_EQ(old.Exec("INSERT INTO exams VALUES (1, 'practice', 'law', " + std::to_string(kMonday) + ", " +
                       std::to_string(kMonday + 600) + ", 1, 15, 20, 20);"
                       "INSERT INTO answers VALUES (1, 'law', 7, 4242, 2, 0, " + std::to_string(kMonday) + ");"
                       "INSERT INTO reading VALUES ('law', 17, 103, " + std::to_string(kMonday) + ");"
                       "INSERT INTO cards VALUES ('law', 4242, 1, 0.4, 7.2, 1, 0, " + std::to_string(kMonday) +
                       ", " + day + ", " + day + " + 1);"),
              SQLITE_OK);
  }
  now_ = kMonday + kDay;
  auto r = Open();
  ASSERT_TRUE(r->IsOn()) << r->TakeMessage();
  EXPECT_EQ(RawFile(Path()).Int("PRAGMA user_version"), 2);
  // The new column takes what the old file knew.
  const auto law = r->ReadingOf("law");
  ASSERT_TRUE(law);
  EXPECT_EQ(law->Page, 17);
  EXPECT_EQ(law->Furthest, 17);
  EXPECT_EQ(law->PageCount, 103);
  const auto due = r->DueQuestions();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].Hash, 4242u);
  EXPECT_EQ(due[0].Position, 7);  // from the answer that the card came from
  const auto banks = r->ExamProgress(record::ExamKind::Practice);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0].LastPercent, 75);
  // And it goes on being written.
  r->RecordPage("law", 40, 103);
  EXPECT_EQ(r->ReadingOf("law")->Furthest, 40);
}

TEST_F(StudyRecordTest, AFileOfALaterVersionIsLeftAsItIs) {
  fs::create_directories(root_ + "/state/tamso");
  RawFile(Path()).Exec("CREATE TABLE t (x); PRAGMA user_version = 99;");
  const std::string before = ReadBytes(Path());
  auto r = Open();
  EXPECT_FALSE(r->IsOn());
  EXPECT_EQ(r->TakeMessage(), "Study record off: " + Path() + " was written by a newer tamso (record version 99)");
  EXPECT_TRUE(ReadBytes(Path()) == before);  // (not printed: binary)
}

// ---- Exams and answers -------------------------------------------------------

TEST_F(StudyRecordTest, EveryAnswerIsInTheFileAsSoonAsItIsGiven) {
  auto r = Open();
  record::ExamTicket exam = r->BeginExam(record::ExamKind::Practice, "law", 20);
  r->RecordAnswer(exam, Answer("law", 11, 0, true));
  r->RecordAnswer(exam, Answer("law", 12, 1, false));
  r->RecordAnswer(exam, Answer("law", 13, 2, true));
  // A second copy (or the program started again after being killed)
  // finds all three in an exam that never ended.
  {
    record::StudyRecord other(Place(), true, Clock());
    const auto banks = other.ExamProgress(record::ExamKind::Practice);
    ASSERT_EQ(banks.size(), 1u);
    EXPECT_EQ(banks[0].Unfinished, 1);
    EXPECT_EQ(banks[0].Finished, 0);
    EXPECT_EQ(banks[0].Answered, 3);
    EXPECT_EQ(banks[0].Right, 2);
    EXPECT_FALSE(banks[0].LastPercent);
  }
  now_ += 300;
  r->EndExam(exam, true);
  r->RecordAnswer(exam, Answer("law", 14, 3, true));  // after the end: ignored
  const auto banks = r->ExamProgress(record::ExamKind::Practice);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0].Finished, 1);
  EXPECT_EQ(banks[0].Answered, 3);
  ASSERT_EQ(banks[0].Recent.size(), 1u);
  EXPECT_EQ(banks[0].Recent[0].Right, 2);
  EXPECT_EQ(banks[0].Recent[0].Total, 20);
  EXPECT_EQ(banks[0].LastPercent, 10);  // 2 of the exam's 20
  EXPECT_EQ(RawFile(Path()).Int("SELECT ended_at FROM exams"), kMonday + 300);
}

TEST_F(StudyRecordTest, AnExamClosedBeforeAnyAnswerLeavesNothing) {
  auto r = Open();
  record::ExamTicket exam = r->BeginExam(record::ExamKind::Practice, "finance", 20);
  r->EndExam(exam, false);
  EXPECT_TRUE(r->ExamProgress(record::ExamKind::Practice).empty());
  EXPECT_EQ(RawFile(Path()).Int("SELECT count(*) FROM exams"), 0);
}

TEST_F(StudyRecordTest, ScoresPerBankLastBestAndTheLastTenOldestFirst) {
  auto r = Open();
  // Twelve finished exams of 20 in one bank, scoring 1, 2, ... 12 right;
  // an unfinished one at the end; one exam in another bank.
  for (int n = 1; n <= 13; ++n) {
    now_ += 3600;
    record::ExamTicket exam = r->BeginExam(record::ExamKind::Practice, "law", 20);
    for (int q = 0; q < (n == 13 ? 5 : 20); ++q) r->RecordAnswer(exam, Answer("law", 100 + q, q, q < n));
    r->EndExam(exam, n != 13);
  }
  record::ExamTicket other = r->BeginExam(record::ExamKind::Practice, "appraisa", 20);
  r->RecordAnswer(other, Answer("appraisa", 1, 0, true));
  r->EndExam(other, true);

  const auto banks = r->ExamProgress(record::ExamKind::Practice);
  ASSERT_EQ(banks.size(), 2u);
  const record::BankProgress& law = banks[1].Bank == "law" ? banks[1] : banks[0];
  EXPECT_EQ(law.Finished, 12);
  EXPECT_EQ(law.Unfinished, 1);
  EXPECT_EQ(law.BestPercent, 60);  // 12 of 20
  EXPECT_EQ(law.LastPercent, 60);
  ASSERT_EQ(law.Recent.size(), 10u);
  EXPECT_EQ(law.Recent.front().Right, 3);
  EXPECT_EQ(law.Recent.back().Right, 12);
  EXPECT_EQ(law.Answered, 12 * 20 + 5);
  // Review and final exams are counted apart.
  EXPECT_TRUE(r->ExamProgress(record::ExamKind::Review).empty());
  EXPECT_TRUE(r->FinalAttempts().empty());
}

TEST_F(StudyRecordTest, TheFinalExamKeepsTheLastChoiceAtEachPlaceAndItsSections) {
  auto r = Open();
  record::ExamTicket exam = r->BeginExam(record::ExamKind::Final, "exam", 100);
  r->RecordAnswer(exam, Answer("exam", 500, 0, false));
  r->RecordAnswer(exam, Answer("exam", 501, 1, true));
  r->RecordAnswer(exam, Answer("exam", 500, 0, true));  // changed its mind
  // The final exam's questions are scheduled when it ends, not per choice.
  EXPECT_EQ(RawFile(Path()).Int("SELECT count(*) FROM cards"), 0);
  const std::vector<record::SectionTally> sections = {
      {"Law/Transfer/Agency", 2, 55}, {"Valuation", 0, 15}, {"Finance", 0, 15}, {"Special Fields", 0, 15}};
  r->EndExam(exam, true, sections);

  const auto attempts = r->FinalAttempts();
  ASSERT_EQ(attempts.size(), 1u);
  EXPECT_EQ(attempts[0].Exam.Answered, 2);
  EXPECT_EQ(attempts[0].Exam.Right, 2);
  EXPECT_EQ(attempts[0].Exam.Percent(), 2);
  EXPECT_TRUE(attempts[0].Exam.Finished);
  ASSERT_EQ(attempts[0].Sections.size(), 4u);
  EXPECT_EQ(attempts[0].Sections[0].Name, "Law/Transfer/Agency");
  EXPECT_EQ(attempts[0].Sections[0].Total, 55);
  EXPECT_EQ(attempts[0].Sections[3].Name, "Special Fields");
  RawFile raw(Path());
  EXPECT_EQ(raw.Int("SELECT count(*) FROM cards WHERE bank = 'exam' AND state = 2"), 2);  // both right in the end
  EXPECT_EQ(raw.Int("SELECT reps FROM cards WHERE question_hash = 500"), 1);
}

// ---- Questions coming back -----------------------------------------------------

TEST_F(StudyRecordTest, AMissedQuestionIsDueTheNextDayARightOneLater) {
  auto r = Open();
  record::ExamTicket exam = r->BeginExam(record::ExamKind::Practice, "law", 20);
  r->RecordAnswer(exam, Answer("law", 1, 4, false));
  r->RecordAnswer(exam, Answer("law", 2, 5, true));
  r->EndExam(exam, false);
  EXPECT_EQ(r->DueCount(), 0);

  now_ = kMonday + kDay;  // Tuesday
  ASSERT_EQ(r->DueCount(), 1);
  const auto due = r->DueQuestions();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].Bank, "law");
  EXPECT_EQ(due[0].Hash, 1u);
  EXPECT_EQ(due[0].Position, 4);

  now_ = kMonday + 3 * kDay;  // Thursday: the right one too (S0 = 3.2 days)
  EXPECT_EQ(r->DueCount(), 2);
  EXPECT_EQ(r->DueQuestions(1).size(), 1u);
  EXPECT_EQ(r->DueQuestions(1)[0].Hash, 1u);  // the longest overdue first
}

TEST_F(StudyRecordTest, TheReviewExamSchedulesEachQuestionInItsOwnBankAndAMovedQuestionKeepsItsHistory) {
  auto r = Open();
  record::ExamTicket practice = r->BeginExam(record::ExamKind::Practice, "law", 20);
  r->RecordAnswer(practice, Answer("law", 1, 4, false));
  r->EndExam(practice, true);

  now_ = kMonday + kDay;
  record::ExamTicket review = r->BeginExam(record::ExamKind::Review, record::ReviewExamBank, 1);
  // The bank was reordered since: the same question now stands at 9.
  r->RecordAnswer(review, Answer("law", 1, 9, true));
  r->EndExam(review, true);
  EXPECT_EQ(r->DueCount(), 0);
  RawFile raw(Path());
  EXPECT_EQ(raw.Int("SELECT reps FROM cards WHERE bank = 'law' AND question_hash = 1"), 2);
  EXPECT_EQ(raw.Int("SELECT position FROM cards WHERE bank = 'law' AND question_hash = 1"), 9);
  const auto reviews = r->ExamProgress(record::ExamKind::Review);
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(reviews[0].Bank, record::ReviewExamBank);
  EXPECT_EQ(reviews[0].LastPercent, 100);
  EXPECT_EQ(r->ExamProgress(record::ExamKind::Practice)[0].Finished, 1);

  r->RetireQuestion("law", 1);
  now_ = kMonday + 400 * kDay;
  EXPECT_EQ(r->DueCount(), 0);
  EXPECT_EQ(raw.Int("SELECT count(*) FROM answers WHERE question_hash = 1"), 2);  // the history stays
}

// ---- Reading ---------------------------------------------------------------------

TEST_F(StudyRecordTest, TheLastPageAndTheFurthestPageOfEachSection) {
  auto r = Open();
  EXPECT_FALSE(r->ReadingOf("law"));
  r->RecordPage("law", 17, 103);
  r->RecordPage("law", 3, 103);  // back to check something
  r->RecordPage("about", 2, 9);
  auto law = r->ReadingOf("law");
  ASSERT_TRUE(law);
  EXPECT_EQ(law->Page, 3);
  EXPECT_EQ(law->Furthest, 17);
  EXPECT_EQ(law->UpdatedAt, kMonday);
  // The section was rewritten shorter.
  r->RecordPage("law", 5, 12);
  EXPECT_EQ(r->ReadingOf("law")->Furthest, 12);
  const auto all = r->Reading();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Section, "about");
}

// ---- Off, and every way of failing -------------------------------------------------

// Every event and query, as the program would make them.
void UseEverything(record::StudyRecord& r) {
  record::ExamTicket exam = r.BeginExam(record::ExamKind::Practice, "law", 20);
  r.RecordAnswer(exam, {"law", 1, 0, 1, true});
  r.EndExam(exam, true);
  record::ExamTicket final = r.BeginExam(record::ExamKind::Final, "exam", 100);
  r.RecordAnswer(final, {"exam", 2, 0, 1, false});
  r.EndExam(final, true, std::vector<record::SectionTally>{{"Law", 0, 55}});
  r.RecordPage("law", 3, 10);
  r.RetireQuestion("law", 1);
  EXPECT_TRUE(r.ExamProgress(record::ExamKind::Practice).empty());
  EXPECT_TRUE(r.FinalAttempts().empty());
  EXPECT_FALSE(r.ReadingOf("law"));
  EXPECT_TRUE(r.Reading().empty());
  EXPECT_TRUE(r.DueQuestions().empty());
  EXPECT_EQ(r.DueCount(), 0);
}

TEST_F(StudyRecordTest, OffReadsAndWritesNothing) {
  ::setenv("TAMSO_RECORD", "off", 1);
  record::StudyRecord r(Place(), true, Clock());
  EXPECT_FALSE(r.IsOn());
  EXPECT_EQ(r.TakeMessage(), "");
  UseEverything(r);
  record::StudyRecord byOption(record::ChooseRecordPlace(true), true, Clock());
  UseEverything(byOption);
  record::StudyRecord none;
  UseEverything(none);
  EXPECT_TRUE(fs::is_empty(root_));  // not even the state directory
}

TEST_F(StudyRecordTest, ReadingOnlyCreatesNothing) {
  record::StudyRecord r(Place(), false, Clock());
  EXPECT_FALSE(r.IsOn());
  EXPECT_EQ(r.TakeMessage(), "");
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(StudyRecordTest, ADirectoryThatCannotBeMadeIsReportedOnceAndTheProgramGoesOn) {
  // Tests may run as root, whom permissions do not stop: a regular file
  // where a directory should be stops anyone, and so does a name longer
  // than the system allows.
  std::ofstream(root_ + "/file-not-dir") << "x";
  const std::string longName(300, 'n');
  struct Case {
    std::string StateHome, Directory, Reason;
  };
  for (const Case& c : {Case{root_ + "/file-not-dir", root_ + "/file-not-dir/tamso", "Not a directory"},
                        Case{root_ + "/" + longName, root_ + "/" + longName + "/tamso", "File name too long"}}) {
    ::setenv("XDG_STATE_HOME", c.StateHome.c_str(), 1);
    record::StudyRecord r(Place(), true, Clock());
    EXPECT_FALSE(r.IsOn());
    EXPECT_EQ(r.TakeMessage(), "Study record off: cannot create " + c.Directory + ": " + c.Reason);
    UseEverything(r);
    EXPECT_EQ(r.TakeMessage(), "");  // once
  }
}

TEST_F(StudyRecordTest, AFileThatCannotBeOpenedIsReported) {
  fs::create_directories(Path());  // a directory where the file should be
  record::StudyRecord r(Place(), true, Clock());
  EXPECT_FALSE(r.IsOn());
  const std::string message = r.TakeMessage();
  EXPECT_EQ(message.rfind("Study record off: cannot open " + Path() + ": ", 0), 0u) << message;
  UseEverything(r);
  EXPECT_EQ(r.TakeMessage(), "");
}

TEST_F(StudyRecordTest, AFullDiskTurnsTheRecordOffOnceAndKeepsWhatWasWritten) {
  auto r = Open();
  record::ExamTicket exam = r->BeginExam(record::ExamKind::Practice, "law", 20);
  r->RecordAnswer(exam, Answer("law", 1, 0, true));
  const std::int64_t pages = RawFile(Path()).Int("PRAGMA page_count");
  r->LimitPagesForTesting(static_cast<int>(pages));
  // Long bank names fill the pages quickly.
  int given = 1;
  for (; r->IsOn() && given < 500; ++given) r->RecordAnswer(exam, Answer(std::string(900, 'b'), 1000 + given, given, true));
  ASSERT_FALSE(r->IsOn());
  EXPECT_EQ(r->TakeMessage(), "Study record off: cannot write " + Path() + ": database or disk is full");
  UseEverything(*r);
  EXPECT_EQ(r->TakeMessage(), "");
  // Every answer that went in before is there; the one that failed is not
  // half there.
  r.reset();
  RawFile raw(Path());
  const std::int64_t answers = raw.Int("SELECT count(*) FROM answers");
  EXPECT_EQ(answers, given - 1);
  EXPECT_EQ(raw.Int("SELECT answered FROM exams"), answers);
}

TEST_F(StudyRecordTest, ADamagedFileIsRenamedAsideAndANewOneStarted) {
  fs::create_directories(root_ + "/state/tamso");
  std::string garbage(8192, '\0');
  std::mt19937 random(7);
  for (char& c : garbage) c = static_cast<char>(random());
  std::ofstream(Path(), std::ios::binary) << garbage;
  std::ofstream(Path() + "-wal", std::ios::binary) << "old journal";

  auto r = Open();
  ASSERT_TRUE(r->IsOn());
  const std::string aside = Path() + ".damaged-20250303-110640";
  EXPECT_EQ(r->TakeMessage(),
            "Study record damaged (file is not a database): kept as " + aside + "; a new one is started at " + Path());
  EXPECT_TRUE(ReadBytes(aside) == garbage);
  EXPECT_EQ(ReadBytes(aside + "-wal"), "old journal");
  record::ExamTicket exam = r->BeginExam(record::ExamKind::Practice, "law", 20);
  r->RecordAnswer(exam, Answer("law", 1, 0, true));
  EXPECT_EQ(RawFile(Path()).Int("SELECT count(*) FROM answers"), 1);
  EXPECT_EQ(r->TakeMessage(), "");

  // Damaged again at another time: a second name, the first one kept.
  r.reset();
  std::ofstream(Path(), std::ios::binary | std::ios::trunc) << garbage;
  fs::remove(Path() + "-wal");
  now_ += 1;
  auto again = Open();
  EXPECT_TRUE(again->IsOn());
  EXPECT_TRUE(fs::exists(Path() + ".damaged-20250303-110641"));
  EXPECT_TRUE(fs::exists(aside));
}

TEST_F(StudyRecordTest, DamageFoundByALaterQueryIsHandledTheSameWay) {
  {
    auto r = Open();
    r->RecordPage("law", 3, 10);
  }
  // The file's header survives, the pages behind it do not: opening reads
  // only the header, the first query finds the damage.
  std::string bytes = ReadBytes(Path());
  ASSERT_GE(bytes.size(), 4096u);
  for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  std::ofstream(Path(), std::ios::binary | std::ios::trunc) << bytes;

  auto r = Open();
  r->DueCount();
  EXPECT_TRUE(r->IsOn());
  const std::string message = r->TakeMessage();
  EXPECT_NE(message.find("Study record damaged"), std::string::npos) << message;
  EXPECT_NE(message.find(Path() + ".damaged-"), std::string::npos) << message;
  r->RecordPage("law", 4, 10);
  EXPECT_EQ(r->ReadingOf("law")->Page, 4);
}

// ---- Two copies at once --------------------------------------------------------------

TEST_F(StudyRecordTest, TwoCopiesWritingAtOnceLoseNoAnswer) {
  constexpr int kEach = 150;
  Open();  // the file exists before both start
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  const bool isChild = child == 0;
  bool clean = false;
  {
    record::StudyRecord r(Place(), true, Clock());
    record::ExamTicket exam = r.BeginExam(record::ExamKind::Practice, isChild ? "finance" : "law", kEach);
    for (int i = 0; i < kEach; ++i) {
      r.RecordAnswer(exam, Answer(isChild ? "finance" : "law", static_cast<std::uint64_t>(i % 40), i, i % 3 != 0));
      if (i % 10 == 0) r.RecordPage(isChild ? "finance" : "law", i + 1, kEach);
    }
    r.EndExam(exam, true);
    clean = r.IsOn() && r.TakeMessage().empty();
  }
  if (isChild) _exit(clean ? 0 : 1);
  EXPECT_TRUE(clean);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  RawFile raw(Path());
  EXPECT_EQ(raw.Int("SELECT count(*) FROM answers"), 2 * kEach);
  EXPECT_EQ(raw.Int("SELECT count(*) FROM exams WHERE finished AND answered = " + std::to_string(kEach)), 2);
  EXPECT_EQ(raw.Int("SELECT count(*) FROM cards"), 80);
  EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
}

TEST_F(StudyRecordTest, TwoRecordsInOneProgramInterleave) {
  auto a = Open();
  auto b = Open();
  record::ExamTicket ea = a->BeginExam(record::ExamKind::Practice, "law", 20);
  record::ExamTicket eb = b->BeginExam(record::ExamKind::Practice, "law", 20);
  for (int i = 0; i < 20; ++i) {
    a->RecordAnswer(ea, Answer("law", static_cast<std::uint64_t>(i), i, true));
    b->RecordAnswer(eb, Answer("law", static_cast<std::uint64_t>(i), i, false));
  }
  a->EndExam(ea, true);
  b->EndExam(eb, true);
  const auto banks = a->ExamProgress(record::ExamKind::Practice);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0].Finished, 2);
  EXPECT_EQ(banks[0].BestPercent, 100);
  EXPECT_EQ(banks[0].Answered, 40);
  // Each question answered twice on the same day.
  EXPECT_EQ(RawFile(Path()).Int("SELECT min(reps) FROM cards"), 2);
}

}  // namespace
