// SPDX-License-Identifier: BSD-2-Clause
#include "app/data_search.h"

#include <algorithm>

#include "platform/os/system_info.h"

namespace {

constexpr const char* kDataFolderName = "tamso";

}  // namespace

DataSearch ProgramDataSearch(const std::optional<std::string>& dataOption, const std::string& programPath,
                             const os::EnvironmentLookup& environment) {
  DataSearch search;
  std::optional<std::string> first = dataOption;
  if (!first) first = environment ? environment("TAMSO_DATA") : os::EnvironmentVariable("TAMSO_DATA");
  if (first && !first->empty()) search.First.push_back(*first);

  std::vector<std::string> later = os::XdgDataDirectories(kDataFolderName, environment);
  later.push_back(InstalledDataDirectory(programPath));
  // An installation in /usr is also in the system's share folders: one look is enough.
  for (const std::string& dir : later) {
    const bool seen = std::find(search.Later.begin(), search.Later.end(), dir) != search.Later.end() ||
                      std::find(search.First.begin(), search.First.end(), dir) != search.First.end();
    if (!seen) search.Later.push_back(dir);
  }
  return search;
}

std::string InstalledDataDirectory(const std::string& programPath) {
  std::string bin = os::DirectoryOf(programPath);
  std::string prefix = os::DirectoryOf(bin);
  if (prefix.empty()) prefix = ".";
  return (prefix == "/" ? std::string() : prefix) + "/share/" + kDataFolderName;
}
