// SPDX-License-Identifier: BSD-2-Clause
#include "platform/os/xdg_dirs.h"

#include <gtest/gtest.h>

#include <map>

namespace os {
namespace {

using Dirs = std::vector<std::string>;

EnvironmentLookup Environment(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

TEST(XdgDataDirectories, FollowTheBaseDirectoryRules) {
  const struct {
    const char* what;
    std::map<std::string, std::string> environment;
    Dirs expected;
  } cases[] = {
      {"defaults", {{"HOME", "/home/ann"}},
       {"/home/ann/.local/share/app", "/usr/local/share/app", "/usr/share/app"}},
      {"both set", {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data/ann/"}, {"XDG_DATA_DIRS", "/opt/share:/srv/"}},
       {"/data/ann/app", "/opt/share/app", "/srv/app"}},
      {"empty counts as unset", {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}, {"XDG_DATA_DIRS", ""}},
       {"/home/ann/.local/share/app", "/usr/local/share/app", "/usr/share/app"}},
      {"relative entries are left out", {{"HOME", "/root"}, {"XDG_DATA_HOME", "data"}, {"XDG_DATA_DIRS", "share::/usr/share"}},
       {"/root/.local/share/app", "/usr/share/app"}},
      {"no home at all", {}, {"/usr/local/share/app", "/usr/share/app"}},
  };
  for (const auto& c : cases) EXPECT_EQ(XdgDataDirectories("app", Environment(c.environment)), c.expected) << c.what;
}

}  // namespace
}  // namespace os
