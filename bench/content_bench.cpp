// SPDX-License-Identifier: BSD-2-Clause
// Compiling the content: the whole tree, every check included, from the
// sources on disk to data files in memory (what `tamso-content check`
// does; `build` adds only the writing of the files).
//
// FullContent: a made-up tree of the size the finished course has: six
// course sections of 40 full pages (21 lines each), help with 36 topics
// plus the 50 math solutions, four practice banks of 100 questions, the
// math bank of 50 and the final exam of 100, and a glossary of 2,000 terms.
// RepositoryContent: whatever content/ holds today. Each reports the time
// per compile and its peak heap (the most bytes allocated at once during
// one compile, counted by this program's own operator new).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>
#include <string>

#include "bench/heap_count.h"
#include "authoring/content_build.h"
#include "authoring/diagnostics.h"


namespace {

namespace fs = std::filesystem;

const char* const kWords[] = {"property", "title", "the", "owner", "land", "value", "of", "a", "lease",
                              "broker", "contract", "is", "and", "mortgage", "deed", "for", "estate"};

// Running text of about `length` characters.
std::string Sentence(int seed, std::size_t length) {
  std::string s;
  for (int i = seed; s.size() < length; ++i) s += (s.empty() ? "" : " ") + std::string(kWords[i % 17]);
  return s + ".";
}

// Running text written as source lines of about 70 columns.
std::string Paragraph(int seed, int lines) {
  std::string s;
  for (int i = 0; i < lines; ++i) s += Sentence(seed + i, 60) + "\n";
  return s;
}

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string CoursePage(int n) {
  // 2 heading lines, then 4 paragraphs of 4 source lines (4 or 5 screen
  // lines each) with blank lines between: 21 lines at most.
  std::string s = ".topic " + std::to_string(n) + "\n|Page " + std::to_string(n) + "\n|-------\n\n";
  for (int p = 0; p < 3; ++p) s += Paragraph(n * 7 + p, 4) + "\n";
  return s + "|  " + Sentence(n, 50) + "\n";
}

std::string Question(int n, bool math) {
  std::string s = ".question\nQ: " + Sentence(n, 120) + "\n   " + Sentence(n + 3, 100) + "?\nMore: " +
                  Sentence(n + 5, 80) + "\n";
  if (math) {
    s += "A: $" + std::to_string(n * 100 + 1) + "\nB: $" + std::to_string(n * 100) + "\nC: $" +
         std::to_string(n * 100 + 2) + "\nD: $" + std::to_string(n * 100 + 3) + "\nAnswer: B\nCheck: " +
         std::to_string(n) + " * 100\nSolution:\n|" + std::to_string(n) + " x 100 = " + std::to_string(n * 100) +
         "\n\n" + Paragraph(n, 5);
  } else {
    for (char c : std::string("ABCD")) s += std::string(1, c) + ": " + Sentence(n + c, 50) + "\n";
    s += "Answer: C\n";
  }
  return s + "\n";
}

fs::path MakeFullContent() {
  const fs::path root = fs::temp_directory_path() / ("tamso_content_bench_" + std::to_string(getpid()));
  fs::remove_all(root);
  for (const char* name : {"about", "stra", "law", "valuatio", "finance", "special"}) {
    std::string s;
    for (int n = 3; n < 43; ++n) s += CoursePage(n);
    Write(root / "course" / (std::string(name) + ".txt"), s);
  }
  std::string help;
  for (int n = 0; n < 37; ++n) {
    if (n == 1) continue;
    help += ".topic " + std::to_string(n) + "\n|Help " + std::to_string(n) + "\n\n" + Paragraph(n, 6) +
            "\nSee {the first page:0} or {a solution:37}.\n\n";
  }
  Write(root / "help.txt", help);
  for (const char* name : {"law", "appraisa", "finance", "special"}) {
    std::string s;
    for (int n = 1; n <= 100; ++n) s += Question(n, false);
    Write(root / "exams" / (std::string(name) + ".txt"), s);
  }
  std::string math;
  for (int n = 1; n <= 50; ++n) math += Question(n, true);
  Write(root / "exams/math.txt", math);
  std::string exam;
  const std::pair<const char*, int> sections[] = {
      {"Law/Transfer/Agency", 55}, {"Valuation", 15}, {"Finance", 15}, {"Special Fields", 15}};
  int n = 1;
  for (auto [section, size] : sections) {
    exam += std::string(".section ") + section + "\n";
    for (int i = 0; i < size; ++i) exam += Question(n++, false);
  }
  Write(root / "exams/exam.txt", exam);
  std::string glossary;
  for (int t = 0; t < 2000; ++t) {
    glossary += "Term " + std::to_string(10000 + t) + "\n    " + Sentence(t, 60 + t % 120) + "\n\n";
  }
  Write(root / "glossary.txt", glossary);
  return root;
}

void Compile(benchmark::State& state, const fs::path& content) {
  std::size_t bytes = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    heap_count::StartPeak();
    authoring::Diagnostics diagnostics;
    // The answer-cue rules run; the made-up banks' keys do not spread, so
    // their failures only warn.
    const std::vector<authoring::DataFile> files =
        authoring::CompileContent(content.string(), diagnostics, authoring::CueFailures::Warnings);
    if (diagnostics.Any()) {
      diagnostics.Print(std::cerr);
      state.SkipWithError("the content has errors");
      return;
    }
    bytes = 0;
    for (const authoring::DataFile& f : files) bytes += f.Bytes.size();
    benchmark::DoNotOptimize(bytes);
    peak = std::max(peak, heap_count::PeakSinceStart());
  }
  state.SetLabel(std::to_string(bytes / 1024) + " KiB of data files, peak heap " + std::to_string(peak / 1024) +
                 " KiB");
}

// The made-up tree lives as long as the run.
struct TemporaryTree {
  fs::path Root = MakeFullContent();
  ~TemporaryTree() { fs::remove_all(Root); }
};

void FullContent(benchmark::State& state) {
  static const TemporaryTree tree;
  Compile(state, tree.Root);
}
BENCHMARK(FullContent)->Unit(benchmark::kMillisecond);

void RepositoryContent(benchmark::State& state) {
  const fs::path content = fs::path(TAMSO_SOURCE_DIR) / "content";
  bool any = false;
  for (const auto& e : fs::recursive_directory_iterator(content)) any = any || e.path().extension() == ".txt";
  if (!any) {
    state.SkipWithError("content/ holds no sources yet");
    return;
  }
  Compile(state, content);
}
BENCHMARK(RepositoryContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
