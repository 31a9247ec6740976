// SPDX-License-Identifier: BSD-2-Clause
// The start of the program with the largest glossary: 16,380 terms (the
// most a collection holds), compiled by the content compiler from a made-up
// source. StartUpToDesktop is everything between the key that ends the
// title screen and the first frame of the desktop: the application object
// (its registrations, the "Please Wait" box, reading the glossary, the
// second open of the file) and the paint of the desktop, on an 80x25
// headless screen, with the heap handed back to the system between runs as
// a new process has it. OpenGlossaryWindow is F4 with that glossary: the window
// built, drawn and closed again.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/tutor_app.h"
#include "authoring/diagnostics.h"
#include "authoring/glossary_source.h"
#include "exam/exam_registration.h"
#include "glossary/glossary_window.h"
#include "platform/screen/headless_screen.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTerms = 16380;

const char* const kWords[] = {"property", "title", "the", "owner", "land", "value", "of", "a", "lease",
                              "broker", "contract", "is", "and", "mortgage", "deed", "for", "estate"};

// The glossary source: terms "A 00000 ..." to "Z ...", each unique, with a
// definition of 60 to 200 characters.
std::string LargestGlossarySource() {
  std::string s;
  for (int i = 0; i < kTerms; ++i) {
    char term[32];
    std::snprintf(term, sizeof term, "%c%05d land term", 'A' + i % 26, i);
    s += term;
    s += "\n   ";
    const std::size_t length = 60 + static_cast<std::size_t>(i * 37 % 141);
    std::string definition;
    for (int w = i; definition.size() < length; ++w) definition += (definition.empty() ? "" : " ") + std::string(kWords[w % 17]);
    s += definition + ".\n";
  }
  return s;
}

// A scratch directory, made current, holding glossary.stm and nothing else
// (so the help that opens at start has no file and the desktop shows
// alone); the old current directory comes back when it goes.
class GlossaryDirectory {
 public:
  GlossaryDirectory() {
    char pattern[] = "/tmp/tamso-glossary-bench-XXXXXX";
    path_ = mkdtemp(pattern);
    old_ = fs::current_path();
    fs::current_path(path_);
    std::ofstream(path_ / "glossary.txt", std::ios::binary) << LargestGlossarySource();
    authoring::Diagnostics diagnostics;
    std::vector<std::uint8_t> bytes;
    ok_ = authoring::CompileGlossary((path_ / "glossary.txt").string(), diagnostics, bytes);
    std::ofstream(path_ / "glossary.stm", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    fs::remove(path_ / "glossary.txt");
    fileSize_ = bytes.size();
  }
  ~GlossaryDirectory() {
    fs::current_path(old_);
    fs::remove_all(path_);
  }
  GlossaryDirectory(const GlossaryDirectory&) = delete;
  GlossaryDirectory& operator=(const GlossaryDirectory&) = delete;

  bool Ok() const { return ok_; }
  std::size_t FileSize() const { return fileSize_; }

 private:
  fs::path path_, old_;
  bool ok_ = false;
  std::size_t fileSize_ = 0;
};

// The program's own setting for its tests and benchmarks: no study record.
void NoRecord() {
  ::setenv("TAMSO_RECORD", "off", 1);
  ::setenv("XDG_STATE_HOME", "/nonexistent/tamso-bench/state-home", 1);
  RegisterExamTypes();  // as the program does before the title screen
}

void StartUpToDesktop(benchmark::State& state) {
  NoRecord();
  GlossaryDirectory dir;
  if (!dir.Ok()) {
    state.SkipWithError("the glossary did not compile");
    return;
  }
  textscreen::HeadlessScreen screen;
  int count = 0;
  for (auto _ : state) {
    auto app = std::make_unique<TTutorApp>(screen, std::vector<std::string>{}, nullptr);
    app->Idle();
    app->UpdateScreen();
    count = app->GlossaryList ? app->GlossaryList->Count() : 0;
    state.PauseTiming();
    app.reset();
    // The heap goes back to the system, as a fresh process starts: the
    // next load pays for its pages again.
    malloc_trim(0);
    state.ResumeTiming();
  }
  if (count != kTerms) state.SkipWithError("the glossary did not load whole");
  state.SetLabel(std::to_string(kTerms) + " terms, " + std::to_string(dir.FileSize()) + " B file");
}
BENCHMARK(StartUpToDesktop)->Unit(benchmark::kMillisecond);

void OpenGlossaryWindow(benchmark::State& state) {
  NoRecord();
  GlossaryDirectory dir;
  textscreen::HeadlessScreen screen;
  auto app = std::make_unique<TTutorApp>(screen, std::vector<std::string>{}, nullptr);
  if (!dir.Ok() || !app->GlossaryList) {
    state.SkipWithError("the glossary did not load");
    return;
  }
  for (auto _ : state) {
    auto* window = new TGlossaryWindow(app->GlossaryList);
    TProgram::DeskTop->Insert(window);
    app->UpdateScreen();
    Destroy(window);
    app->UpdateScreen();
  }
}
BENCHMARK(OpenGlossaryWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
