// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Errors found in content sources, each naming the file, the line and what
// is wrong. With any error the compiler writes no data file. Warnings name
// the same and stop nothing; notes are figures about a whole file.

#include <ostream>
#include <string>
#include <vector>

namespace authoring {

struct Diagnostic {
  std::string File;
  int Line = 0;  // 1-based; 0 when the error is about the whole file
  std::string Message;
};

class Diagnostics {
 public:
  void Error(const std::string& file, int line, const std::string& message) {
    errors_.push_back({file, line, message});
  }
  void Warning(const std::string& file, int line, const std::string& message) {
    warnings_.push_back({file, line, message});
  }
  void Note(const std::string& file, const std::string& message) { notes_.push_back({file, 0, message}); }
  // Everything `other` holds, after what this holds.
  void Append(const Diagnostics& other) {
    errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
    warnings_.insert(warnings_.end(), other.warnings_.begin(), other.warnings_.end());
    notes_.insert(notes_.end(), other.notes_.begin(), other.notes_.end());
  }

  // Errors only.
  bool Any() const { return !errors_.empty(); }
  const std::vector<Diagnostic>& All() const { return errors_; }
  const std::vector<Diagnostic>& Warnings() const { return warnings_; }
  const std::vector<Diagnostic>& Notes() const { return notes_; }

  // The warnings as "file:line: warning: message", then the errors as
  // "file:line: message", one per line.
  void Print(std::ostream& out) const {
    for (const Diagnostic& d : warnings_) PrintOne(out, d, "warning: ");
    for (const Diagnostic& d : errors_) PrintOne(out, d, "");
  }
  // "file: message", one per line.
  void PrintNotes(std::ostream& out) const {
    for (const Diagnostic& d : notes_) PrintOne(out, d, "");
  }

 private:
  static void PrintOne(std::ostream& out, const Diagnostic& d, const char* kind) {
    out << d.File;
    if (d.Line > 0) out << ':' << d.Line;
    out << ": " << kind << d.Message << '\n';
  }

  std::vector<Diagnostic> errors_;
  std::vector<Diagnostic> warnings_;
  std::vector<Diagnostic> notes_;
};

}  // namespace authoring
