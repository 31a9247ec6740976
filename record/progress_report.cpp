// SPDX-License-Identifier: BSD-2-Clause
#include "record/progress_report.h"

#include <algorithm>
#include <cstdio>

#include "record/local_time.h"
#include "record/study_parts.h"

namespace record {

namespace {

constexpr char kFullBlock = '\xDB', kLightShade = '\xB0', kVerticalLine = '\xB3';
constexpr int kBarCells = 20;

template <std::size_t N>
std::string TitleOf(const std::array<StudyPart, N>& parts, std::string_view key) {
  for (const StudyPart& p : parts) {
    if (p.Key == key) return std::string(p.Title);
  }
  return std::string(key);
}

// Known parts first, in menu order, then any other by name.
template <class Item, std::size_t N>
void SortByParts(std::vector<Item>& items, const std::array<StudyPart, N>& parts, std::string Item::*key) {
  auto rank = [&](const Item& item) {
    for (std::size_t i = 0; i < N; ++i) {
      if (parts[i].Key == item.*key) return i;
    }
    return N;
  };
  std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return rank(a) < rank(b); });
}

std::string Format(const char* format, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

std::string Percent(const std::optional<int>& p) { return p ? std::to_string(*p) + "%" : "-"; }

void AppendExams(std::string& out, const std::string& title, const BankProgress& b) {
  out += Format("%-24s %3d taken   last %4s   best %4s", title.c_str(), b.Finished, Percent(b.LastPercent).c_str(),
                Percent(b.BestPercent).c_str());
  if (b.Unfinished > 0) out += Format("   %d unfinished", b.Unfinished);
  out += "\n";
  for (const ExamResult& e : b.Recent) {
    out += "  " + LocalDateTimeText(e.StartedAt) + "  " + BarToUtf8(ScoreBar(e.Percent(), kBarCells, true)) +
           Format(" %3d%%\n", e.Percent());
  }
  out += Format("  %d answers given, %d right\n", b.Answered, b.Right);
}

}  // namespace

ProgressReport CollectProgress(StudyRecord& record) {
  ProgressReport report;
  report.Path = record.FilePath();
  report.Practice = record.ExamProgress(ExamKind::Practice);
  SortByParts(report.Practice, PracticeBanks, &BankProgress::Bank);
  if (std::vector<BankProgress> review = record.ExamProgress(ExamKind::Review); !review.empty()) {
    report.Review = std::move(review.front());
  }
  report.Finals = record.FinalAttempts();
  report.Reading = record.Reading();
  SortByParts(report.Reading, CourseSections, &ReadingPlace::Section);
  report.Due = record.DueCount();
  return report;
}

std::string ScoreBar(int percent, int cells, bool passMark) {
  const int filled = std::clamp(percent, 0, 100) * cells / 100;
  const int mark = PassPercent * cells / 100;
  std::string bar;
  for (int i = 0; i < cells; ++i) {
    if (passMark && i == mark) bar += kVerticalLine;
    bar += i < filled ? kFullBlock : kLightShade;
  }
  return bar;
}

std::string BarToUtf8(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    switch (c) {
      case kFullBlock: out += "\u2588"; break;
      case kLightShade: out += "\u2591"; break;
      case kVerticalLine: out += "\u2502"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ProgressText(const ProgressReport& report) {
  std::string out = "Study record: " + report.Path + "\n\n";
  out += Format("Practice exams (the line in each bar marks %d%%, the usual pass mark)\n", PassPercent);
  if (report.Practice.empty()) out += "  No practice exam yet.\n";
  for (const BankProgress& b : report.Practice) AppendExams(out, TitleOf(PracticeBanks, b.Bank), b);

  out += Format("\nReview of due questions: %d due now\n", report.Due);
  if (report.Review) AppendExams(out, "Review exams", *report.Review);

  out += "\nFinal exam\n";
  if (report.Finals.empty()) out += "  No final exam yet.\n";
  for (const FinalAttempt& a : report.Finals) {
    const ExamResult& e = a.Exam;
    out += "  " + LocalDateTimeText(e.StartedAt) + "  ";
    if (e.Finished) {
      out += BarToUtf8(ScoreBar(e.Percent(), kBarCells, true)) + Format(" %3d%%\n", e.Percent());
    } else {
      out += Format("unfinished: %d of %d answered, %d right\n", e.Answered, e.Total, e.Right);
    }
    if (!a.Sections.empty()) {
      std::string line = "     ";
      for (const SectionTally& s : a.Sections) {
        line += Format("  %s %d%%", s.Name.c_str(), s.Total > 0 ? s.Right * 100 / s.Total : 0);
      }
      out += line + "\n";
    }
  }

  out += "\nCourse sections (the bar shows the furthest page read)\n";
  for (const StudyPart& part : CourseSections) {
    const auto place = std::find_if(report.Reading.begin(), report.Reading.end(),
                                    [&](const ReadingPlace& r) { return r.Section == part.Key; });
    std::string title(part.Title);
    if (place == report.Reading.end() || place->PageCount <= 0) {
      out += Format("  %-24s not opened yet\n", title.c_str());
      continue;
    }
    const int percent = place->Furthest * 100 / place->PageCount;
    out += Format("  %-24s page %3d of %3d  ", title.c_str(), place->Page, place->PageCount) +
           BarToUtf8(ScoreBar(percent, kBarCells, false)) + Format("  furthest %d\n", place->Furthest);
  }
  return out;
}

ProgressCommandResult RunProgressCommand(const RecordPlace& place, StudyRecord::WallClock clock) {
  ProgressCommandResult result;
  if (place.Off) {
    if (!place.Problem.empty()) {
      result.Err = place.Problem + "\n";
      result.ExitCode = 1;
    } else {
      result.Out = "The study record is off (--no-record or TAMSO_RECORD=off).\n";
    }
    return result;
  }
  StudyRecord record(place, false, std::move(clock));
  std::string message = record.TakeMessage();
  if (!message.empty()) result.Err = message + "\n";
  if (!record.IsOn()) {
    if (message.empty()) {
      result.Out = "No study record yet: " + place.Path + " does not exist.\n";
    } else {
      result.ExitCode = 1;
    }
    return result;
  }
  ProgressReport report = CollectProgress(record);
  if (message = record.TakeMessage(); !message.empty()) result.Err += message + "\n";
  result.Out = ProgressText(report);
  return result;
}

}  // namespace record
