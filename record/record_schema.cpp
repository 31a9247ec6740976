// SPDX-License-Identifier: BSD-2-Clause
#include "record/record_schema.h"

#include <sqlite3.h>

#include <array>
#include <string>

namespace record {

namespace {

// kSteps[v] takes a file from version v to v + 1. Never edit a step that
// has shipped: add one.
constexpr std::array<const char*, CurrentSchemaVersion> kSteps = {
    // 0 -> 1
    R"sql(
CREATE TABLE exams (
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL,               -- 'practice', 'final' or 'review'
  bank TEXT NOT NULL,               -- the question file's base name; 'review' for the review exam
  started_at INTEGER NOT NULL,      -- Unix seconds
  ended_at INTEGER,                 -- NULL while running, or when the program died
  finished INTEGER NOT NULL DEFAULT 0,
  correct_count INTEGER NOT NULL DEFAULT 0,
  answered INTEGER NOT NULL DEFAULT 0,
  total INTEGER NOT NULL            -- questions in the exam
);
CREATE INDEX exams_by_bank ON exams (kind, bank, started_at);
CREATE TABLE answers (
  exam_id INTEGER NOT NULL,
  bank TEXT NOT NULL,               -- the question's own bank
  position INTEGER NOT NULL,        -- in its bank, from 0
  question_hash INTEGER NOT NULL,   -- record::QuestionHash as a signed 64-bit integer
  chosen INTEGER NOT NULL,          -- 1 to 4
  correct INTEGER NOT NULL,
  answered_at INTEGER NOT NULL,
  PRIMARY KEY (exam_id, bank, position)
) WITHOUT ROWID;
CREATE INDEX answers_by_question ON answers (bank, question_hash);
CREATE TABLE final_sections (
  exam_id INTEGER NOT NULL,
  section INTEGER NOT NULL,         -- in report order, from 0
  name TEXT NOT NULL,
  correct INTEGER NOT NULL,
  total INTEGER NOT NULL,
  PRIMARY KEY (exam_id, section)
) WITHOUT ROWID;
CREATE TABLE reading (
  section TEXT PRIMARY KEY,         -- the course file's name without .hlp
  page INTEGER NOT NULL,            -- the page last shown, from 1
  page_count INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE cards (
  bank TEXT NOT NULL,
  question_hash INTEGER NOT NULL,
  state INTEGER NOT NULL,           -- fsrs::CardState
  stability REAL NOT NULL,
  difficulty REAL NOT NULL,
  reps INTEGER NOT NULL,
  lapses INTEGER NOT NULL,
  last_review INTEGER NOT NULL,     -- Unix seconds
  last_day INTEGER NOT NULL,        -- local days since 1970-01-01
  due_day INTEGER NOT NULL,
  PRIMARY KEY (bank, question_hash)
) WITHOUT ROWID;
)sql",
    // 1 -> 2
    R"sql(
ALTER TABLE reading ADD COLUMN furthest INTEGER NOT NULL DEFAULT 0;
UPDATE reading SET furthest = page;
ALTER TABLE cards ADD COLUMN position INTEGER NOT NULL DEFAULT -1;
UPDATE cards SET position = coalesce(
  (SELECT a.position FROM answers a
    WHERE a.bank = cards.bank AND a.question_hash = cards.question_hash
    ORDER BY a.answered_at DESC LIMIT 1), -1);
CREATE INDEX cards_by_due_day ON cards (due_day);
)sql",
};

}  // namespace

SchemaCheck UpgradeSchema(Database& db) {
  SchemaCheck check;
  std::int64_t version = 0;
  check.Result = db.QueryInt("PRAGMA user_version", version);
  check.FoundVersion = static_cast<int>(version);
  if (check.Result != SQLITE_OK || version == CurrentSchemaVersion) return check;
  if (version < 0 || version > CurrentSchemaVersion) {
    check.Newer = true;
    return check;
  }
  if ((check.Result = db.Execute("BEGIN IMMEDIATE")) != SQLITE_OK) return check;
  // Another copy may have upgraded while this one waited for the lock.
  check.Result = db.QueryInt("PRAGMA user_version", version);
  if (check.Result == SQLITE_OK && (version < 0 || version > CurrentSchemaVersion)) {
    check.FoundVersion = static_cast<int>(version);
    check.Newer = true;
    db.Execute("ROLLBACK");
    return check;
  }
  for (auto v = static_cast<std::size_t>(version); check.Result == SQLITE_OK && v < kSteps.size(); ++v) {
    check.Result = db.Execute(kSteps[v]);
  }
  if (check.Result == SQLITE_OK && version < CurrentSchemaVersion) {
    check.Result = db.Execute(("PRAGMA user_version = " + std::to_string(CurrentSchemaVersion)).c_str());
  }
  if (check.Result == SQLITE_OK) check.Result = db.Execute("COMMIT");
  if (check.Result != SQLITE_OK) db.Execute("ROLLBACK");
  return check;
}

}  // namespace record
