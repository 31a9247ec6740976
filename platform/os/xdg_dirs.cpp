// SPDX-License-Identifier: BSD-2-Clause
#include "platform/os/xdg_dirs.h"

#include "platform/os/file_search.h"
#include "platform/os/system_info.h"

namespace os {

namespace {

std::string Inside(const std::string& dir, const std::string& name) {
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

std::vector<std::string> XdgDataDirectories(const std::string& appName, const EnvironmentLookup& environment) {
  auto get = [&](const std::string& name) -> std::string {
    std::optional<std::string> value = environment ? environment(name) : EnvironmentVariable(name);
    return value.value_or("");
  };
  std::vector<std::string> dirs;
  auto add = [&](const std::string& base) {
    if (!base.empty() && base.front() == '/') dirs.push_back(Inside(base, appName));
  };

  // A relative data home is invalid, and so as good as unset.
  std::string home = get("XDG_DATA_HOME");
  if (home.empty() || home.front() != '/') {
    const std::string user = get("HOME");
    home = user.empty() ? std::string() : Inside(user, ".local/share");
  }
  add(home);
  std::string system = get("XDG_DATA_DIRS");
  if (system.empty()) system = "/usr/local/share:/usr/share";
  for (const std::string& base : SplitSearchList(system)) add(base);
  return dirs;
}

}  // namespace os
