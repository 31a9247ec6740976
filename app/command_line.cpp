// SPDX-License-Identifier: BSD-2-Clause
#include "app/command_line.h"

#ifndef TAMSO_VERSION
#define TAMSO_VERSION "0.0.0"
#endif

namespace {

constexpr const char* kUsageLine = "Usage: tamso [/M | /B | /C] [--data DIR] [--no-record] [--progress]\n";

const char* const kHelp =
    "A study program for the real-estate licensing examination.\n"
    "\n"
    "  /M, /B, /C   use the monochrome, black-and-white or colour set (the\n"
    "               first argument that is not an option, in capitals);\n"
    "               without one the terminal decides, and NO_COLOR asks for\n"
    "               no colours\n"
    "  --data DIR   look for the data files in DIR before anywhere else\n"
    "               (TAMSO_DATA=DIR does the same)\n"
    "  --no-record  keep no study record this run (TAMSO_RECORD=off does\n"
    "               the same)\n"
    "  --progress   print the progress that the study record shows, as\n"
    "               text, and end\n"
    "  --help       show this text\n"
    "  --version    show the version\n"
    "\n"
    "Keys: F1 help on what is on screen, F10 the menu, Alt-S and Alt-P the\n"
    "menus, F2 calculator, F4 glossary, Esc closes, Alt-X quits. Where the\n"
    "terminal keeps F1-F10, press Esc and then a digit (Esc 0 is F10).\n"
    "\n"
    "Data files (the course texts, help.HLP, the question files and\n"
    "Glossary.stm) are looked for in this order; the first found is used:\n"
    "  1. the directory of --data, else of TAMSO_DATA\n"
    "  2. the current directory\n"
    "  3. for help.HLP, the directory of the program\n"
    "  4. $XDG_DATA_HOME/tamso (by default ~/.local/share/tamso)\n"
    "  5. tamso in each directory of $XDG_DATA_DIRS (by default\n"
    "     /usr/local/share/tamso, then /usr/share/tamso)\n"
    "  6. share/tamso beside the bin/ folder of the program\n"
    "\n"
    "The study record (exams, answers, the page last read of each section,\n"
    "the questions due for review) is kept in $XDG_STATE_HOME/tamso/\n"
    "record.sqlite, by default ~/.local/state/tamso/record.sqlite; remove\n"
    "that file to start afresh.\n"
    "\n"
    "Exit status: 0 after a normal run, 1 when the glossary cannot be\n"
    "loaded, 2 on an unknown option or a --data that is no directory, or\n"
    "when standard input or output is not a terminal.\n";

CommandLine Misuse(const std::string& line) {
  CommandLine c;
  c.What = CommandLine::Outcome::Misuse;
  c.Text = "tamso: " + line + "\n" + kUsageLine + "Try 'tamso --help' for more.\n";
  return c;
}

CommandLine Answer(std::string text) {
  CommandLine c;
  c.What = CommandLine::Outcome::Answer;
  c.Text = std::move(text);
  return c;
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options || arg.empty() || arg.front() != '-') {
      line.ProgramArguments.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options = false;
    } else if (arg == "--help" || arg == "-h") {
      return Answer(std::string(kUsageLine) + kHelp);
    } else if (arg == "--version") {
      return Answer("tamso " TAMSO_VERSION "\n");
    } else if (arg == "--no-record") {
      line.NoRecord = true;
    } else if (arg == "--progress") {
      line.Progress = true;
    } else if (arg == "--data") {
      if (i + 1 == args.size()) return Misuse("option '--data' needs a directory");
      line.DataDirectory = args[++i];
    } else if (arg.rfind("--data=", 0) == 0) {
      line.DataDirectory = arg.substr(7);
    } else {
      return Misuse("unknown option '" + arg + "'");
    }
  }
  if (line.DataDirectory && line.DataDirectory->empty()) return Misuse("option '--data' needs a directory");
  return line;
}
