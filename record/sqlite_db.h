// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// A thin hold on SQLite: a connection and prepared statements that clean
// up after themselves. Every call gives SQLite's result code; nothing
// throws.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace record {

class Database {
 public:
  Database() = default;
  ~Database() { Close(); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens `path` for reading and writing, creating the file when `create`.
  int Open(const std::string& path, bool create);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // Runs one or more statements that give no rows.
  int Execute(const char* sql);
  // The first column of the first row of a statement, as an integer (or
  // text in `text` when given).
  int QueryInt(const char* sql, std::int64_t& value);
  int QueryText(const char* sql, std::string& text);

  // The reason for the last failure: the system's error when SQLite saw
  // one ("No space left on device"), else SQLite's own message.
  std::string FailureText(int rc) const;

  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(Database& db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // The result of preparing: SQLITE_OK, or why it failed.
  int Prepared() const { return prepared_; }

  // Parameters count from 1.
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);
  // The first failure of a bind, else SQLITE_OK.
  int BindResult() const { return bound_; }

  // SQLITE_ROW, SQLITE_DONE or a failure.
  int Step();
  // Steps a statement that gives no rows: SQLITE_DONE becomes SQLITE_OK.
  int Run();
  void Reset();

  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int prepared_ = 0;
  int bound_ = 0;
};

}  // namespace record
