// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The record's tables, and the steps that bring a file of any earlier
// version to the current one. PRAGMA user_version holds the version; 0 is
// a new, empty file.
//
// Version 1: exams, answers, final_sections, reading, cards.
// Version 2: the furthest page read of each section (reading.furthest),
//            each card's position in its bank (cards.position) and an
//            index of the cards by due day.

#include "record/sqlite_db.h"

namespace record {

inline constexpr int CurrentSchemaVersion = 2;

struct SchemaCheck {
  int Result = 0;      // SQLite's code: SQLITE_OK when the file is usable
  int FoundVersion = 0;  // the version the file had
  bool Newer = false;  // written by a later program: left untouched
};

// Reads the version and, when older, upgrades the file in place in one
// write transaction (so that a second copy starting at the same moment
// waits, then finds the work done).
SchemaCheck UpgradeSchema(Database& db);

}  // namespace record
