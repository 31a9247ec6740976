// SPDX-License-Identifier: BSD-2-Clause
#include "app/progress_window.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/tv/scroll_bar.h"
#include "record/local_time.h"
#include "record/study_parts.h"

namespace {

constexpr int kScoreBarCells = 40;    // 2.5% a cell; with the pass mark, 41
constexpr int kReadingBarCells = 20;  // 5% a cell

std::string Format(const char* format, auto... values) {
  char line[160];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

std::string Percent(const std::optional<int>& p) { return p ? std::to_string(*p) + "%" : "-"; }

// A bank's summary line and its answers, then one line of each recent
// exam with its bar.
void AppendExams(std::vector<std::string>& lines, std::string_view title, const record::BankProgress& b) {
  lines.push_back(Format("  %-28.28s %5d  %5s  %5s", std::string(title).c_str(), b.Finished,
                         Percent(b.LastPercent).c_str(), Percent(b.BestPercent).c_str()));
  // Answers count from exams left unfinished too.
  std::string answers = Format("    %d answers given, %d right", b.Answered, b.Right);
  if (b.Unfinished > 0) answers += Format("; %d exam%s not finished", b.Unfinished, b.Unfinished == 1 ? "" : "s");
  lines.push_back(answers);
  for (const record::ExamResult& e : b.Recent) {
    lines.push_back("    " + record::LocalDateTimeText(e.StartedAt) + "  " +
                    record::ScoreBar(e.Percent(), kScoreBarCells, true) + Format("  %3d%%", e.Percent()));
  }
}

void AppendPractice(std::vector<std::string>& lines, const record::ProgressReport& report) {
  lines.push_back(Format("%-30s %5s  %5s  %5s   \xB3 = %d%%, the pass mark", "Practice exams", "taken", "last",
                         "best", record::PassPercent));
  for (const record::StudyPart& part : record::PracticeBanks) {
    const auto bank = std::find_if(report.Practice.begin(), report.Practice.end(),
                                   [&](const record::BankProgress& b) { return b.Bank == part.Key; });
    if (bank == report.Practice.end())
      lines.push_back(Format("  %-28.28s not taken yet", std::string(part.Title).c_str()));
    else
      AppendExams(lines, part.Title, *bank);
  }
}

void AppendReview(std::vector<std::string>& lines, const record::ProgressReport& report) {
  lines.push_back(Format("Questions due for review: %d", report.Due));
  if (report.Review) AppendExams(lines, "Review exams", *report.Review);
}

void AppendFinals(std::vector<std::string>& lines, const record::ProgressReport& report) {
  lines.push_back("Final exam");
  if (report.Finals.empty()) lines.push_back("  not taken yet");
  for (const record::FinalAttempt& a : report.Finals) {
    const record::ExamResult& e = a.Exam;
    std::string line = "  " + record::LocalDateTimeText(e.StartedAt) + "  ";
    if (e.Finished)
      line += record::ScoreBar(e.Percent(), kScoreBarCells, true) + Format("  %3d%%", e.Percent());
    else
      line += Format("unfinished: %d of %d answered, %d right", e.Answered, e.Total, e.Right);
    lines.push_back(line);
    std::string sections;
    for (const record::SectionTally& s : a.Sections) {
      sections += (sections.empty() ? "    " : ", ") + s.Name +
                  Format(" %d%%", s.Total > 0 ? s.Right * 100 / s.Total : 0);
    }
    if (!sections.empty()) lines.push_back(sections);
  }
}

void AppendReading(std::vector<std::string>& lines, const record::ProgressReport& report) {
  lines.push_back(Format("%-31s%-17s%s", "Course sections", "last page read", "read so far"));
  for (const record::StudyPart& part : record::CourseSections) {
    const auto place = std::find_if(report.Reading.begin(), report.Reading.end(),
                                    [&](const record::ReadingPlace& r) { return r.Section == part.Key; });
    const std::string title(part.Title);
    if (place == report.Reading.end() || place->PageCount <= 0) {
      lines.push_back(Format("  %-28.28s not opened yet", title.c_str()));
      continue;
    }
    const int percent = std::min(place->Furthest, place->PageCount) * 100 / place->PageCount;
    lines.push_back(Format("  %-28.28s page %3d of %3d   ", title.c_str(), place->Page, place->PageCount) +
                    record::ScoreBar(percent, kReadingBarCells, false) + Format(" %3d%%", percent));
  }
}

std::unique_ptr<TTopicText> PageOf(const std::vector<std::string>& lines) {
  auto page = std::make_unique<TTopicText>();
  for (const std::string& line : lines) page->AppendParagraph(TParagraphRec::New(0, line + "\r"));
  return page;
}

}  // namespace

std::vector<std::string> ProgressLines(const record::ProgressReport& report) {
  std::vector<std::string> lines;
  AppendPractice(lines, report);
  lines.emplace_back();
  AppendReview(lines, report);
  lines.emplace_back();
  AppendFinals(lines, report);
  lines.emplace_back();
  AppendReading(lines, report);
  lines.emplace_back();
  lines.push_back("Kept in " + report.Path);
  return lines;
}

TProgressWindow::TProgressWindow(const record::ProgressReport& report)
    : TWindow(TRect(0, 0, Width, Height), "Progress", wnNoNumber) {
  Flags = wfMove | wfClose;
  // The same size whatever the screen's; on 24 rows a row shorter.
  GrowMode = gfKeepInside;
  TScrollBar* bar = StandardScrollBar(sbVertical | sbHandleKeyboard);
  Viewer = new TTopicView(TRect(2, 1, 2 + PageColumns, Height - 1), nullptr, bar, PageOf(ProgressLines(report)));
  Insert(Viewer);
}

const TPalette* TProgressWindow::GetPalette() const {
  static const TPalette palette{72, 73, 74, 75, 76, 77, 78, 79};
  return &palette;
}
