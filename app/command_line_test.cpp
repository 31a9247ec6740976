// SPDX-License-Identifier: BSD-2-Clause
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;
using Outcome = CommandLine::Outcome;

TEST(CommandLine, HelpAndVersionAnswer) {
  for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"/M", "--help"}, Args{"--data", "d", "-h"}}) {
    CommandLine c = ReadCommandLine(args);
    EXPECT_EQ(c.What, Outcome::Answer) << args.back();
    EXPECT_EQ(c.Text.rfind("Usage: tamso [/M | /B | /C] [--data DIR] [--no-record] [--progress]\n", 0), 0u);
    EXPECT_NE(c.Text.find("Esc and then a digit"), std::string::npos);
    EXPECT_NE(c.Text.find("  4. $XDG_DATA_HOME/tamso (by default ~/.local/share/tamso)"), std::string::npos);
  }
  CommandLine version = ReadCommandLine({"--version"});
  EXPECT_EQ(version.What, Outcome::Answer);
  EXPECT_EQ(version.Text.rfind("tamso ", 0), 0u);
}

TEST(CommandLine, ArgumentsThatAreNotOptionsGoToTheProgramAsTheyStand) {
  const struct {
    Args args;
    Args program;
    std::optional<std::string> data;
  } cases[] = {
      {{}, {}, {}},
      {{"/M"}, {"/M"}, {}},
      {{"/m"}, {"/m"}, {}},
      {{"x", "/M"}, {"x", "/M"}, {}},  // /M second: the application leaves it alone
      {{"--data", "/course", "/B"}, {"/B"}, "/course"},
      {{"/C", "--data=course"}, {"/C"}, "course"},
      {{"--", "-x", "/M"}, {"-x", "/M"}, {}},
      {{"", "/M"}, {"", "/M"}, {}},
  };
  for (const auto& c : cases) {
    CommandLine line = ReadCommandLine(c.args);
    EXPECT_EQ(line.What, Outcome::Run);
    EXPECT_EQ(line.ProgramArguments, c.program);
    EXPECT_EQ(line.DataDirectory, c.data);
  }
}

TEST(CommandLine, TheStudyRecordOptionsStandAnywhere) {
  CommandLine line = ReadCommandLine({"/M", "--no-record"});
  EXPECT_EQ(line.What, Outcome::Run);
  EXPECT_TRUE(line.NoRecord);
  EXPECT_FALSE(line.Progress);
  EXPECT_EQ(line.ProgramArguments, Args{"/M"});
  line = ReadCommandLine({"--progress", "--data", "d"});
  EXPECT_TRUE(line.Progress);
  EXPECT_FALSE(line.NoRecord);
  EXPECT_EQ(line.DataDirectory, "d");
  line = ReadCommandLine({"--", "--progress"});
  EXPECT_FALSE(line.Progress);
  const std::string help = ReadCommandLine({"--help"}).Text;
  EXPECT_NE(help.find("  --no-record  keep no study record this run"), std::string::npos);
  EXPECT_NE(help.find("  --progress   print the progress"), std::string::npos);
  EXPECT_NE(help.find("~/.local/state/tamso/record.sqlite"), std::string::npos);
}

TEST(CommandLine, AnUnknownOptionIsNamedAboveTheUsage) {
  const struct {
    Args args;
    const char* first;
  } cases[] = {
      {{"-x"}, "tamso: unknown option '-x'\n"},
      {{"/M", "--colour"}, "tamso: unknown option '--colour'\n"},
      {{"-"}, "tamso: unknown option '-'\n"},
      {{"--data"}, "tamso: option '--data' needs a directory\n"},
      {{"--data="}, "tamso: option '--data' needs a directory\n"},
  };
  for (const auto& c : cases) {
    CommandLine line = ReadCommandLine(c.args);
    EXPECT_EQ(line.What, Outcome::Misuse) << c.first;
    EXPECT_EQ(line.Text, std::string(c.first) + "Usage: tamso [/M | /B | /C] [--data DIR] [--no-record] [--progress]\nTry 'tamso --help' for more.\n");
  }
  EXPECT_EQ(kMisuseStatus, 2);
}

}  // namespace
