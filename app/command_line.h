// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// What the command line asks for, before anything else happens: --help and
// --version are answered at once, an unknown option is wrong use, --data
// names a directory of data files, --no-record and --progress concern the
// study record; the other arguments are the
// application's (the colour switches /M, /B and /C as the first of them).

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  enum class Outcome {
    Run,     // start the program
    Answer,  // print Text on standard output and end with status 0
    Misuse,  // print Text on standard error and end with status 2
  };
  Outcome What = Outcome::Run;
  std::string Text;
  // The arguments that are not options, in order; after "--" every one.
  std::vector<std::string> ProgramArguments;
  // The directory of --data DIR (or --data=DIR).
  std::optional<std::string> DataDirectory;
  // --no-record: no study record is read or written this run.
  bool NoRecord = false;
  // --progress: print the study record's progress as text and end.
  bool Progress = false;
};

// Options may stand anywhere; an argument that does not begin with "-" is
// never one. `args` is without the program name.
CommandLine ReadCommandLine(const std::vector<std::string>& args);

// The exit status of wrong use.
constexpr int kMisuseStatus = 2;
