// SPDX-License-Identifier: BSD-2-Clause
// tamso-content: the content compiler.
//
//   tamso-content build SRC OUT   compile the content tree SRC into data files in OUT
//   tamso-content check SRC       only check SRC
//   tamso-content dump FILE       print a data file as source text
//   tamso-content preview [--svg] FILE N
//                                 show question, topic or term N of a source
//                                 as the program shows it (content_preview.h)
//
// --no-cue-errors (with build or check) makes a question bank's answer-cue
// failures warnings. Figures about each file go to stdout; warnings and
// errors to stderr as file:line: message. With any error, build writes and
// replaces no data file; a build removes the explanation file of a bank
// that no longer explains its questions. Exit status: 0 done, 1 errors in
// the content, 2 wrong use.

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "authoring/content_build.h"
#include "authoring/content_dump.h"
#include "authoring/data_file_writer.h"
#include "authoring/diagnostics.h"
#include "content_tool/content_preview.h"

namespace {

const std::string kUsage =
    std::string("usage: tamso-content build [--no-cue-errors] SRC OUT   compile the content tree SRC into the data files in OUT\n"
                "       tamso-content check [--no-cue-errors] SRC       check SRC without writing anything\n"
                "       tamso-content dump FILE       print a data file (or a crunched screen, *.bin) as source text\n") +
    preview::kPreviewUsage +
    "--no-cue-errors: a question bank whose longest choice scores above 30%, or whose\n"
    "keys give a letter under 20% or over 30%, is warned about instead of failing\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

// Wrong use that names what was wrong, above the usage.
int Usage(const std::string& problem) {
  std::cerr << "tamso-content: " << problem << '\n';
  return Usage();
}

std::string Counted(std::size_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

int Report(const authoring::Diagnostics& diagnostics) {
  diagnostics.PrintNotes(std::cout);
  std::cout.flush();
  diagnostics.Print(std::cerr);
  if (!diagnostics.Warnings().empty()) std::cerr << Counted(diagnostics.Warnings().size(), "warning") << '\n';
  if (!diagnostics.Any()) return 0;
  std::cerr << Counted(diagnostics.All().size(), "error") << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string command = args[0];
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "preview") return preview::RunPreview({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (!command.empty() && command.front() == '-') return Usage("unknown option '" + command + "'");
  authoring::CueFailures cueFailures = authoring::CueFailures::Errors;
  if ((command == "build" || command == "check") && args.size() > 1 && args[1] == "--no-cue-errors") {
    cueFailures = authoring::CueFailures::Warnings;
    args.erase(args.begin() + 1);
  }
  authoring::Diagnostics diagnostics;

  if (command == "build" && args.size() == 3) {
    const std::vector<authoring::DataFile> files = authoring::CompileContent(args[1], diagnostics, cueFailures);
    if (Report(diagnostics) != 0) {
      std::cerr << "no data file written\n";
      return 1;
    }
    std::string error;
    if (!authoring::WriteDataFiles(files, args[2], error)) {
      std::cerr << error << "\nno data file written\n";
      return 1;
    }
    for (const std::string& stale : authoring::ExplanationFilesWithout(files)) {
      std::error_code ec;
      std::filesystem::remove(std::filesystem::path(args[2]) / stale, ec);
    }
    return 0;
  }
  if (command == "check" && args.size() == 2) {
    authoring::CompileContent(args[1], diagnostics, cueFailures);
    return Report(diagnostics);
  }
  if (command == "dump" && args.size() == 2) {
    std::cout << authoring::DumpDataFile(args[1], diagnostics);
    return Report(diagnostics);
  }
  return Usage();
}
