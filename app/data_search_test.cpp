// SPDX-License-Identifier: BSD-2-Clause
#include "app/data_search.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Dirs = std::vector<std::string>;

os::EnvironmentLookup Environment(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DataSearch, InstalledDataSitsBesideBin) {
  EXPECT_EQ(InstalledDataDirectory("/usr/bin/tamso"), "/usr/share/tamso");
  EXPECT_EQ(InstalledDataDirectory("/opt/t/bin/tamso"), "/opt/t/share/tamso");
  EXPECT_EQ(InstalledDataDirectory("/tamso"), "/share/tamso");
}

TEST(DataSearch, TheNamedDirectoryFirstThenTheShareFoldersThenTheInstalledOne) {
  const struct {
    const char* what;
    std::optional<std::string> option;
    std::map<std::string, std::string> environment;
    const char* program;
    Dirs first, later;
  } cases[] = {
      {"nothing named", {}, {{"HOME", "/home/ann"}}, "/opt/t/bin/tamso",
       {},
       {"/home/ann/.local/share/tamso", "/usr/local/share/tamso", "/usr/share/tamso", "/opt/t/share/tamso"}},
      {"TAMSO_DATA", {}, {{"HOME", "/home/ann"}, {"TAMSO_DATA", "/course"}}, "/opt/t/bin/tamso",
       {"/course"},
       {"/home/ann/.local/share/tamso", "/usr/local/share/tamso", "/usr/share/tamso", "/opt/t/share/tamso"}},
      {"--data wins over TAMSO_DATA", "mine", {{"TAMSO_DATA", "/course"}, {"XDG_DATA_DIRS", "/srv"}}, "/opt/t/bin/tamso",
       {"mine"},
       {"/srv/tamso", "/opt/t/share/tamso"}},
      {"an empty TAMSO_DATA is none", {}, {{"TAMSO_DATA", ""}, {"XDG_DATA_DIRS", "/srv"}}, "/opt/t/bin/tamso",
       {},
       {"/srv/tamso", "/opt/t/share/tamso"}},
      {"installed in /usr: looked in once", {}, {{"XDG_DATA_HOME", "/d"}}, "/usr/bin/tamso",
       {},
       {"/d/tamso", "/usr/local/share/tamso", "/usr/share/tamso"}},
      {"the named one is not looked in again", "/usr/share/tamso", {{"XDG_DATA_HOME", "/d"}}, "/usr/bin/tamso",
       {"/usr/share/tamso"},
       {"/d/tamso", "/usr/local/share/tamso"}},
  };
  for (const auto& c : cases) {
    DataSearch search = ProgramDataSearch(c.option, c.program, Environment(c.environment));
    EXPECT_EQ(search.First, c.first) << c.what;
    EXPECT_EQ(search.Later, c.later) << c.what;
  }
}

}  // namespace
