// SPDX-License-Identifier: BSD-2-Clause
#include "record/sqlite_db.h"

#include <sqlite3.h>

#include <cstring>

namespace record {

int Database::Open(const std::string& path, bool create) {
  Close();
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc == SQLITE_OK) sqlite3_extended_result_codes(db_, 0);
  return rc;
}

void Database::Close() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int Database::Execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

int Database::QueryInt(const char* sql, std::int64_t& value) {
  Statement s(*this, sql);
  if (s.Prepared() != SQLITE_OK) return s.Prepared();
  const int rc = s.Step();
  if (rc == SQLITE_ROW) {
    value = s.Int(0);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Database::QueryText(const char* sql, std::string& text) {
  Statement s(*this, sql);
  if (s.Prepared() != SQLITE_OK) return s.Prepared();
  const int rc = s.Step();
  if (rc == SQLITE_ROW) {
    text = s.Text(0);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Database::FailureText(int rc) const {
  if (db_ != nullptr) {
    const bool systemFailure = rc == SQLITE_CANTOPEN || rc == SQLITE_IOERR || rc == SQLITE_FULL ||
                               rc == SQLITE_READONLY || rc == SQLITE_PERM;
    if (const int e = sqlite3_system_errno(db_); systemFailure && e != 0) return std::strerror(e);
    if (sqlite3_errcode(db_) == rc) return sqlite3_errmsg(db_);
  }
  return sqlite3_errstr(rc);
}

Statement::Statement(Database& db, const char* sql) {
  prepared_ = sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt_, nullptr);
  bound_ = prepared_;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, std::int64_t value) {
  const int rc = sqlite3_bind_int64(stmt_, index, value);
  if (bound_ == SQLITE_OK) bound_ = rc;
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  const int rc = sqlite3_bind_double(stmt_, index, value);
  if (bound_ == SQLITE_OK) bound_ = rc;
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  const int rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (bound_ == SQLITE_OK) bound_ = rc;
  return *this;
}

int Statement::Step() {
  if (bound_ != SQLITE_OK) return bound_;
  return sqlite3_step(stmt_);
}

int Statement::Run() {
  const int rc = Step();
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace record
