// SPDX-License-Identifier: BSD-2-Clause
#include "record/record_place.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Opt = std::optional<std::string>;

TEST(RecordPlace, StateDirectoryByTheBaseDirectoryRules) {
  struct Case {
    Opt Xdg, Home;
    std::string Directory;
  };
  for (const Case& c : {Case{"/x/state", "/home/a", "/x/state/tamso"},
                        Case{"/x/state/", "/home/a", "/x/state/tamso"},
                        Case{std::nullopt, "/home/a", "/home/a/.local/state/tamso"},
                        Case{"", "/home/a/", "/home/a/.local/state/tamso"},
                        // A relative XDG_STATE_HOME is not to be used.
                        Case{"state", "/home/a", "/home/a/.local/state/tamso"},
                        Case{"/", "/home/a", "/tamso"}}) {
    const record::RecordPlace p = record::RecordPlaceFrom(false, std::nullopt, c.Xdg, c.Home);
    EXPECT_FALSE(p.Off) << c.Directory;
    EXPECT_EQ(p.Directory, c.Directory);
    EXPECT_EQ(p.Path, c.Directory + "/record.sqlite");
  }
}

TEST(RecordPlace, OffByOptionOrEnvironmentWithoutAWord) {
  for (const auto& [option, value] :
       {std::pair<bool, Opt>{true, std::nullopt}, {true, "on"}, {false, "off"}, {false, "OFF"}, {false, "Off"}}) {
    const record::RecordPlace p = record::RecordPlaceFrom(option, value, "/x", "/home/a");
    EXPECT_TRUE(p.Off);
    EXPECT_EQ(p.Problem, "");  // chosen, so nothing to report
    EXPECT_EQ(p.Path, "");
  }
  for (const Opt& value : {Opt("on"), Opt(""), Opt("0"), Opt("offline")}) {
    EXPECT_FALSE(record::RecordPlaceFrom(false, value, "/x", "/home/a").Off) << *value;
  }
}

TEST(RecordPlace, NoHomeTurnsTheRecordOffWithAReason) {
  const record::RecordPlace p = record::RecordPlaceFrom(false, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_TRUE(p.Off);
  EXPECT_NE(p.Problem.find("Study record off"), std::string::npos);
  EXPECT_TRUE(record::RecordPlaceFrom(false, std::nullopt, "relative", "also-relative").Off);
}

TEST(RecordPlace, ChosenFromTheEnvironment) {
  ::setenv("XDG_STATE_HOME", "/tmp/tamso-place-test", 1);
  ::unsetenv("TAMSO_RECORD");
  EXPECT_EQ(record::ChooseRecordPlace(false).Path, "/tmp/tamso-place-test/tamso/record.sqlite");
  EXPECT_TRUE(record::ChooseRecordPlace(true).Off);
  ::setenv("TAMSO_RECORD", "off", 1);
  EXPECT_TRUE(record::ChooseRecordPlace(false).Off);
  ::unsetenv("TAMSO_RECORD");
  ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
