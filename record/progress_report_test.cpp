// SPDX-License-Identifier: BSD-2-Clause
#include "record/progress_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kMonday = 1741000000;  // 2025-03-03 11:06:40 UTC

// Column widths as a terminal shows them: each UTF-8 sequence is one cell.
int Columns(const std::string& line) {
  int n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(ScoreBar, FullBlocksUpToTheScoreAndTheLineAtSeventyPercent) {
  EXPECT_EQ(record::ScoreBar(0, 10, true), "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB3\xB0\xB0\xB0");
  EXPECT_EQ(record::ScoreBar(70, 10, true), "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xB3\xB0\xB0\xB0");
  EXPECT_EQ(record::ScoreBar(85, 10, true), "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xB3\xDB\xB0\xB0");
  EXPECT_EQ(record::ScoreBar(100, 10, false), std::string(10, '\xDB'));
  EXPECT_EQ(record::ScoreBar(150, 4, false), std::string(4, '\xDB'));  // out of range is clamped
  EXPECT_EQ(record::ScoreBar(-5, 4, false), std::string(4, '\xB0'));
  // A score just under the line stays short of it.
  EXPECT_EQ(record::ScoreBar(69, 20, true).find('\xB3'), 14u);
  EXPECT_EQ(record::ScoreBar(69, 20, true)[13], '\xB0');
  EXPECT_EQ(record::ScoreBar(70, 20, true)[13], '\xDB');
}

TEST(ScoreBar, Utf8ForStandardOutput) {
  EXPECT_EQ(record::BarToUtf8("\xDB\xB3\xB0 x"), "\u2588\u2502\u2591 x");
}

class ProgressTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    tzset();
  }
};

TEST_F(ProgressTextTest, EveryPartOfTheReportInItsPlace) {
  record::ProgressReport report;
  report.Path = "/home/a/.local/state/tamso/record.sqlite";
  record::BankProgress law;
  law.Bank = "law";
  law.Finished = 2;
  law.Unfinished = 1;
  law.Answered = 45;
  law.Right = 30;
  law.Recent = {{1, kMonday, true, true, 12, 20, 20}, {2, kMonday + 86400, true, true, 17, 20, 20}};
  law.LastPercent = 85;
  law.BestPercent = 85;
  report.Practice = {law};
  report.Due = 7;
  record::FinalAttempt done{{3, kMonday + 7200, true, true, 72, 100, 100},
                            {{"Law/Transfer/Agency", 40, 55}, {"Valuation", 10, 15}, {"Finance", 12, 15},
                             {"Special Fields", 10, 15}}};
  record::FinalAttempt killed{{4, kMonday + 9000, false, false, 30, 37, 100}, {}};
  report.Finals = {done, killed};
  report.Reading = {{"law", 17, 40, 103, kMonday}};

  const std::string text = record::ProgressText(report);
  EXPECT_NE(text.find("Study record: /home/a/.local/state/tamso/record.sqlite\n"), std::string::npos);
  EXPECT_NE(text.find("Principles & Practice      2 taken   last  85%   best  85%   1 unfinished\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("  2025-03-03 11:06  \u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588"
                      "\u2591\u2591\u2502\u2591\u2591\u2591\u2591\u2591\u2591  60%\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  2025-03-04 11:06  "), std::string::npos);
  EXPECT_NE(text.find("  45 answers given, 30 right\n"), std::string::npos);
  EXPECT_NE(text.find("Review of due questions: 7 due now\n"), std::string::npos);
  EXPECT_NE(text.find("  Law/Transfer/Agency 72%  Valuation 66%  Finance 80%  Special Fields 66%\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  2025-03-03 13:36  unfinished: 37 of 100 answered, 30 right\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Principles & Practice    page  17 of 103  "), std::string::npos) << text;
  EXPECT_NE(text.find("  furthest 40\n"), std::string::npos);
  EXPECT_NE(text.find("  About This Course        not opened yet\n"), std::string::npos);
  EXPECT_EQ(text.find("No final exam yet."), std::string::npos);

  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Study record: ", 0) == 0) continue;
    EXPECT_LE(Columns(line), 80) << line;
  }
}

TEST_F(ProgressTextTest, AnEmptyRecordSaysSo) {
  record::ProgressReport report;
  report.Path = "/x";
  const std::string text = record::ProgressText(report);
  EXPECT_NE(text.find("  No practice exam yet.\n"), std::string::npos);
  EXPECT_NE(text.find("  No final exam yet.\n"), std::string::npos);
  EXPECT_NE(text.find("Review of due questions: 0 due now\n"), std::string::npos);
}

class ProgressCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tamso-progress-test-XXXXXX";
    root_ = mkdtemp(pattern);
    ::setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override { fs::remove_all(root_); }
  record::RecordPlace Place() const { return record::RecordPlaceFrom(false, std::nullopt, root_, "/nowhere"); }
  std::string root_;
};

TEST_F(ProgressCommandTest, OffSaysSoAndSucceeds) {
  const auto result = record::RunProgressCommand(record::RecordPlaceFrom(true, std::nullopt, root_, "/h"));
  EXPECT_EQ(result.Out, "The study record is off (--no-record or TAMSO_RECORD=off).\n");
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.ExitCode, 0);
}

TEST_F(ProgressCommandTest, NoRecordYetCreatesNothing) {
  const auto result = record::RunProgressCommand(Place());
  EXPECT_EQ(result.Out, "No study record yet: " + root_ + "/tamso/record.sqlite does not exist.\n");
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(ProgressCommandTest, PrintsTheRecordAsItIs) {
  {
    record::StudyRecord r(Place(), true, [] { return kMonday; });
    record::ExamTicket exam = r.BeginExam(record::ExamKind::Practice, "appraisa", 20);
    for (int i = 0; i < 20; ++i) r.RecordAnswer(exam, {"appraisa", static_cast<std::uint64_t>(i), i, 1, i < 15});
    r.EndExam(exam, true);
  }
  const auto result = record::RunProgressCommand(Place(), [] { return kMonday + 86400; });
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err, "");
  EXPECT_NE(result.Out.find("Valuation                  1 taken   last  75%   best  75%\n"), std::string::npos)
      << result.Out;
  EXPECT_NE(result.Out.find("Review of due questions: 5 due now\n"), std::string::npos) << result.Out;
}

// Printing the progress is for scripts: it changes nothing, not even a
// damaged record, which the program itself sets aside (and says so) later.
TEST_F(ProgressCommandTest, ADamagedRecordIsReportedAndLeftAsItIs) {
  fs::create_directories(root_ + "/tamso");
  const std::string path = root_ + "/tamso/record.sqlite";
  const std::string junk(8192, '\x5a');
  std::ofstream(path, std::ios::binary) << junk;
  const auto result = record::RunProgressCommand(Place());
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(result.Err.rfind("Study record damaged (file is not a database): " + path + " is left as it is", 0), 0u)
      << result.Err;
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root_ + "/tamso")) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"record.sqlite"});
}

TEST_F(ProgressCommandTest, ARecordThatCannotBeOpenedFails) {
  fs::create_directories(root_ + "/tamso/record.sqlite");
  const auto result = record::RunProgressCommand(Place());
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(result.Err.rfind("Study record off: cannot open ", 0), 0u) << result.Err;
}

}  // namespace
