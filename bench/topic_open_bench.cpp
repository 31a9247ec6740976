// SPDX-License-Identifier: BSD-2-Clause
// Opening a course section of 16,000 pages, as the program opens one: the
// reader on the file (read-only), the check that it opened and is whole,
// the page count, the window built on its first page and drawn on an 80x25
// headless desktop, then closed again. The file is made once, in a scratch
// directory, with the reader's own writing side: pages of about a kilobyte
// each (a title line and a wrapped paragraph), as the shipped sections have.
//
// Counters: reads is the number of reads the file's stream made for one
// open (each one system call); pages is the page count the window found.
// The same file opened as the help file is opened, which reads every
// topic, shows what that costs at the largest size.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "course/context_help_file.h"
#include "course/course_file.h"
#include "course/course_window.h"
#include "course/topic_registration.h"
#include "platform/screen/headless_screen.h"
#include "platform/tv/dos_stream.h"
#include "platform/tv/program.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 16000;

const char* const kWords[] = {"property", "title", "the", "owner", "land", "value", "of", "a", "lease",
                              "broker", "contract", "is", "and", "mortgage", "deed", "for", "estate"};

// Page n: "|Page n" shown as it is, then about 950 characters wrapped.
std::unique_ptr<TTopicText> Page(int n) {
  auto topic = std::make_unique<TTopicText>();
  topic->AppendParagraph(TParagraphRec::New(0, "Page " + std::to_string(n) + "\r"));
  std::string text;
  for (int w = n; text.size() < 950; ++w) text += std::string(kWords[w % 17]) + " ";
  text.back() = '\r';
  topic->AppendParagraph(TParagraphRec::New(1, text));
  return topic;
}

// A stream on a file that counts its reads.
class TCountingStream : public TDosStream {
 public:
  TCountingStream(const std::string& name, int& reads) : TDosStream(name, stOpenRead), reads_(reads) {}
  void Read(void* buffer, std::size_t count) override {
    ++reads_;
    TDosStream::Read(buffer, count);
  }

 private:
  int& reads_;
};

class BenchApp : public TApplication {
 public:
  explicit BenchApp(textscreen::HeadlessScreen& s) : TApplication(s) { InitProgram(); }
};

// The section file in a scratch directory, removed at the end.
class SectionFile {
 public:
  SectionFile() {
    char pattern[] = "/tmp/tamso-topic-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    path_ = dir_ + "/law.hlp";
    RegisterTopicTypes();
    TTopicFile file(std::make_unique<TDosStream>(path_, stCreate));
    for (int n = 0; n < kPages; ++n) file.AppendTopic(static_cast<std::int16_t>(TCourseView::FirstPage + n), *Page(n + 1));
    file.WriteBack();
  }
  ~SectionFile() { fs::remove_all(dir_); }
  const std::string& Path() const { return path_; }
  std::uintmax_t Size() const { return fs::file_size(path_); }

 private:
  std::string dir_, path_;
};

void OpenSection16000Pages(benchmark::State& state) {
  static SectionFile section;
  textscreen::HeadlessScreen screen;
  BenchApp app(screen);
  int reads = 0, pages = 0;
  for (auto _ : state) {
    reads = 0;
    auto reader = std::make_unique<TCourseFile>(std::make_unique<TCountingStream>(section.Path(), reads));
    if (reader->Stream().Status != stOk) {
      state.SkipWithError("the section did not open");
      break;
    }
    pages = TCourseView::PageCountOf(*reader);
    auto* window = new TCourseWindow(std::move(reader), "Principles & Practice", TCourseView::FirstPage);
    TProgram::DeskTop->Insert(window);
    app.UpdateScreen();
    Destroy(window);
  }
  state.counters["reads"] = reads;
  state.counters["pages"] = pages;
  state.counters["file_MB"] = static_cast<double>(section.Size()) / 1e6;
}
BENCHMARK(OpenSection16000Pages)->Unit(benchmark::kMillisecond);

// The help file opened as F1 opens it: the reader reads every topic once
// to know the file whole. Help as shipped is some 110 topics; here 16,000.
void OpenHelp16000Topics(benchmark::State& state) {
  static SectionFile help;
  int reads = 0;
  bool damaged = false;
  for (auto _ : state) {
    reads = 0;
    TContextHelpFile reader(std::make_unique<TCountingStream>(help.Path(), reads), help.Path());
    damaged = reader.Damaged();
    benchmark::DoNotOptimize(reader.TopicAt(TCourseView::FirstPage));
  }
  if (damaged) state.SkipWithError("the help file reads as damaged");
  state.counters["reads"] = reads;
}
BENCHMARK(OpenHelp16000Topics)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
