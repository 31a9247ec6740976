// SPDX-License-Identifier: BSD-2-Clause
// The study record at the size of a year of use: 100,000 answers (4,950
// practice exams of 20 from five banks of 100 questions, 10 final exams of
// 100 with their sections), a review schedule for each of the 550
// questions and the six sections' reading places, written straight into
// the file.
//
// StartUp: what the program does before its first frame: open the record
// (directories, file, journal mode, schema check) and count the questions
// due, then close it again; with that record, with a new empty one, and
// with the record off. RecordAnswer: one answer of a practice exam,
// committed with its review schedule. Progress: every query of the
// Progress window. QuickCheck: SQLite's quick_check of the whole file,
// which the program does not run at start-up (this is why).
//
// Each reports the mean per run as its time; the summary at the end gives
// the median and the 90th percentile of single runs, which bench/run
// prints.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "record/progress_report.h"
#include "record/record_place.h"
#include "record/study_record.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAnswers = 100000;
constexpr std::int64_t kStart = 1741000000;  // a Monday in March 2025
const char* const kBanks[] = {"law", "appraisa", "finance", "special", "math"};

// Milliseconds per run, by name, in the order the benchmarks ran.
std::vector<std::pair<std::string, std::vector<double>>> g_samples;

std::vector<double>& Samples(const std::string& name) {
  for (auto& [n, v] : g_samples) {
    if (n == name) return v;
  }
  return g_samples.emplace_back(name, std::vector<double>()).second;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

class Scratch {
 public:
  Scratch() : root_(fs::temp_directory_path() / ("tamso-record-bench-" + std::to_string(getpid()))) {
    fs::remove_all(root_);
  }
  ~Scratch() { fs::remove_all(root_); }
  record::RecordPlace Place(const std::string& name) const {
    return record::RecordPlaceFrom(false, std::nullopt, (root_ / name).string(), "/nowhere");
  }

 private:
  fs::path root_;
};

void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "record bench: %s\n", error ? error : "?");
    std::exit(1);
  }
}

// The year of answers, in one transaction: a new exam every 20 answers,
// about 14 a day; scores drift up from about 50% to about 85%.
void Generate(const record::RecordPlace& place) {
  { record::StudyRecord create(place); }
  sqlite3* db = nullptr;
  sqlite3_open(place.Path.c_str(), &db);
  Exec(db, "BEGIN");
  std::mt19937 random(2025);
  sqlite3_stmt* exam = nullptr;
  sqlite3_stmt* answer = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO exams (id, kind, bank, started_at, ended_at, finished, correct_count, answered, total)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?7, ?7)",
                     -1, &exam, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO answers VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)", -1, &answer, nullptr);
  const int practiceExams = (kAnswers - 1000) / 20;  // and 10 final exams of 100
  std::int64_t id = 0;
  auto addExam = [&](const char* kind, const char* bank, int questions, std::int64_t at, double skill) {
    ++id;
    int right = 0;
    for (int q = 0; q < questions; ++q) {
      const bool ok = std::uniform_real_distribution<double>(0, 1)(random) < skill;
      right += ok;
      const int position = (q * 7 + static_cast<int>(id)) % 100;
      sqlite3_bind_int64(answer, 1, id);
      sqlite3_bind_text(answer, 2, bank, -1, SQLITE_STATIC);
      sqlite3_bind_int64(answer, 3, position);
      sqlite3_bind_int64(answer, 4, static_cast<std::int64_t>(std::hash<std::string>()(std::string(bank) + std::to_string(position))));
      sqlite3_bind_int64(answer, 5, 1 + q % 4);
      sqlite3_bind_int64(answer, 6, ok);
      sqlite3_bind_int64(answer, 7, at + q * 30);
      sqlite3_step(answer);
      sqlite3_reset(answer);
    }
    sqlite3_bind_int64(exam, 1, id);
    sqlite3_bind_text(exam, 2, kind, -1, SQLITE_STATIC);
    sqlite3_bind_text(exam, 3, bank, -1, SQLITE_STATIC);
    sqlite3_bind_int64(exam, 4, at);
    sqlite3_bind_int64(exam, 5, at + questions * 30);
    sqlite3_bind_int64(exam, 6, right);
    sqlite3_bind_int64(exam, 7, questions);
    sqlite3_step(exam);
    sqlite3_reset(exam);
  };
  for (int e = 0; e < practiceExams; ++e) {
    const double progress = static_cast<double>(e) / practiceExams;
    addExam("practice", kBanks[e % 5], 20, kStart + e * 6000, 0.5 + 0.35 * progress);
  }
  for (int f = 0; f < 10; ++f) addExam("final", "exam", 100, kStart + f * 30 * 86400, 0.6 + 0.02 * f);
  for (std::int64_t e = id - 9; e <= id; ++e) {
    Exec(db, "INSERT INTO final_sections VALUES (" + std::to_string(e) + ", 0, 'Law/Transfer/Agency', 40, 55),(" +
                 std::to_string(e) + ", 1, 'Valuation', 10, 15),(" + std::to_string(e) + ", 2, 'Finance', 11, 15),(" +
                 std::to_string(e) + ", 3, 'Special Fields', 9, 15)");
  }
  // A schedule for every question, due over the coming weeks.
  const std::int64_t today = (kStart + practiceExams * 6000) / 86400;
  for (int b = 0; b < 6; ++b) {
    const std::string bank = b < 5 ? kBanks[b] : "exam";
    for (int p = 0; p < (b == 4 ? 50 : 100); ++p) {
      Exec(db, "INSERT INTO cards VALUES ('" + bank + "', " + std::to_string(b * 1000 + p) + ", 2, 12.5, 5.1, 6, 1, " +
                   std::to_string(kStart) + ", " + std::to_string(today - 5) + ", " + std::to_string(today - 3 + p % 30) +
                   ", " + std::to_string(p) + ")");
    }
  }
  for (const char* section : {"about", "stra", "law", "valuatio", "finance", "special"}) {
    Exec(db, std::string("INSERT INTO reading VALUES ('") + section + "', 17, 103, " + std::to_string(kStart) + ", 40)");
  }
  sqlite3_finalize(exam);
  sqlite3_finalize(answer);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

// One run at a time, timed by hand so that set-up stays out.
template <class Run>
void Timed(benchmark::State& state, const std::string& name, Run run) {
  std::vector<double>& samples = Samples(name);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(took.count());
    samples.push_back(took.count() * 1000.0);
  }
}

Scratch* g_scratch = nullptr;

record::RecordPlace LargeRecord() {
  static const record::RecordPlace place = [] {
    record::RecordPlace p = g_scratch->Place("large");
    Generate(p);
    return p;
  }();
  return place;
}

void StartUp(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  record::RecordPlace place = which == 0 ? LargeRecord() : g_scratch->Place("empty");
  if (which == 2) place = record::RecordPlaceFrom(true, std::nullopt, std::nullopt, std::nullopt);
  const char* names[] = {"start-up, 100,000 answers", "start-up, empty record", "start-up, record off"};
  int due = 0;
  Timed(state, names[which], [&] {
    record::StudyRecord r(place);
    due = r.DueCount();
    if (!r.TakeMessage().empty()) state.SkipWithError("the record reported a problem");
  });
  state.SetLabel(names[which] + std::string(", ") + std::to_string(due) + " due");
}
BENCHMARK(StartUp)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void RecordAnswer(benchmark::State& state) {
  record::StudyRecord r(LargeRecord());
  record::ExamTicket exam = r.BeginExam(record::ExamKind::Practice, "law", 20);
  int n = 0;
  std::vector<double>& samples = Samples("recording an answer");
  for (auto _ : state) {
    if (n % 20 == 0 && n > 0) {
      r.EndExam(exam, true);
      exam = r.BeginExam(record::ExamKind::Practice, "law", 20);
    }
    const int position = n % 100;
    const auto t0 = std::chrono::steady_clock::now();
    r.RecordAnswer(exam, {"law", static_cast<std::uint64_t>(position), position, 1, n % 3 != 0});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(took.count());
    samples.push_back(took.count() * 1000.0);
    ++n;
  }
  r.EndExam(exam, true);
  if (!r.IsOn()) state.SkipWithError("the record went off");
}
BENCHMARK(RecordAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void Progress(benchmark::State& state) {
  record::StudyRecord r(LargeRecord());
  Timed(state, "Progress queries, 100,000 answers", [&] { benchmark::DoNotOptimize(record::CollectProgress(r)); });
}
BENCHMARK(Progress)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void QuickCheck(benchmark::State& state) {
  const record::RecordPlace place = LargeRecord();
  sqlite3* db = nullptr;
  sqlite3_open(place.Path.c_str(), &db);
  Timed(state, "quick_check, 100,000 answers", [&] { Exec(db, "PRAGMA quick_check"); });
  sqlite3_close(db);
  state.SetLabel(std::to_string(fs::file_size(place.Path) / 1024) + " KiB file");
}
BENCHMARK(QuickCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  Scratch scratch;
  g_scratch = &scratch;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [name, samples] : g_samples) {
    std::printf("study record %s: median %.3f ms, 90th percentile %.3f ms (%zu runs)\n", name.c_str(),
                Percentile(samples, 0.5), Percentile(samples, 0.9), samples.size());
  }
  const double large = Percentile(Samples("start-up, 100,000 answers"), 0.5);
  const double off = Percentile(Samples("start-up, record off"), 0.5);
  std::printf("study record start-up with 100,000 answers over none: %.3f ms at the median (allowed: 5 ms)\n",
              large - off);
  return 0;
}
