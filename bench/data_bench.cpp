// SPDX-License-Identifier: BSD-2-Clause
// Loading the program's data files: the glossary at its largest (16,380
// entries, the most a collection holds), read from disk the way the
// program starts. Reports the time per load and the heap the load needs at
// its peak (every allocation of the program counted while one load runs).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "bench/heap_count.h"
#include "glossary/glossary_collection.h"
#include "glossary/glossary_entry.h"
#include "glossary/glossary_file.h"
#include "glossary/glossary_registration.h"
#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"


namespace {

// A full glossary: terms "Term 00000" ... in order, definitions of 60 to
// 255 characters (about 160 on average), as the content compiler writes it.
std::string WriteLargestGlossary() {
  RegisterObjects();
  RegisterGlossary();
  TGlossaryCollection glossary(MaxCollectionSize, 0);
  const std::string words = "the right to use land subject to recorded rules of title and transfer of value ";
  for (int i = 0; i < MaxCollectionSize; ++i) {
    char term[16];
    std::snprintf(term, sizeof term, "Term %05d", i);
    std::string definition;
    const std::size_t length = 60 + static_cast<std::size_t>(i * 37 % 196);
    while (definition.size() < length) definition += words;
    definition.resize(length);
    glossary.AtInsert(glossary.Count(), new TGlossaryEntry(term, definition));
  }
  TMemoryStream out;
  out.Put(&glossary);
  const std::string path = (std::filesystem::temp_directory_path() / ("tamso-bench-glossary-" + std::to_string(getpid()) + ".stm")).string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(out.Data().data()), static_cast<std::streamsize>(out.Data().size()));
  return path;
}

void LoadLargestGlossary(benchmark::State& state) {
  const std::string path = WriteLargestGlossary();
  std::size_t peak = 0;
  for (auto _ : state) {
    heap_count::StartPeak();
    ::GlossaryLoad load = LoadGlossary(path);
    peak = heap_count::PeakSinceStart();
    if (!load.Glossary || load.Glossary->Count() != MaxCollectionSize) state.SkipWithError("the glossary did not load");
    benchmark::DoNotOptimize(load);
  }
  state.SetLabel(std::to_string(MaxCollectionSize) + " entries, " + std::to_string(std::filesystem::file_size(path)) +
                 " B file, peak heap " + std::to_string(peak) + " B");
  std::filesystem::remove(path);
}
BENCHMARK(LoadLargestGlossary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
