// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Progress: what the study record shows of the weeks so far, gathered in
// one place for the Progress window and for `tamso --progress`, which
// prints it as text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/record_place.h"
#include "record/study_record.h"

namespace record {

// The score that most state exams ask for to pass.
inline constexpr int PassPercent = 70;

struct ProgressReport {
  std::string Path;
  std::vector<BankProgress> Practice;  // banks with exams, by name
  std::optional<BankProgress> Review;  // the review exam, once taken
  std::vector<FinalAttempt> Finals;    // oldest first
  std::vector<ReadingPlace> Reading;   // sections opened, by name
  int Due = 0;                         // questions due for review now
};

ProgressReport CollectProgress(StudyRecord& record);

// A bar of `cells` code-page-437 cells: a full block for each share of
// `percent` reached, a light shade for the rest; with `passMark`, a
// vertical line stands between the cells below and above PassPercent
// (so the bar is one cell longer).
std::string ScoreBar(int percent, int cells, bool passMark);

// The bar's code-page-437 characters (full block, light shade, vertical
// line) as UTF-8; every other byte is kept.
std::string BarToUtf8(std::string_view cp437);

// The whole report as UTF-8 text, lines of at most 80 columns apart from
// the file's path.
std::string ProgressText(const ProgressReport& report);

// `tamso --progress`: the text for standard output, a line for standard
// error, the exit status. Creates nothing: with no record yet it says so.
struct ProgressCommandResult {
  std::string Out;
  std::string Err;
  int ExitCode = 0;
};
ProgressCommandResult RunProgressCommand(const RecordPlace& place, StudyRecord::WallClock clock = {});

}  // namespace record
