// SPDX-License-Identifier: BSD-2-Clause
#include "record/record_place.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/os/system_info.h"

namespace record {

namespace {

bool SaysOff(const std::string& value) {
  std::string lower = value;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "off";
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::optional<std::string> HomeFromPasswordDatabase() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

}  // namespace

RecordPlace RecordPlaceFrom(bool noRecordOption, const std::optional<std::string>& tamsoRecord,
                            const std::optional<std::string>& xdgStateHome, const std::optional<std::string>& home) {
  RecordPlace place;
  if (noRecordOption || (tamsoRecord && SaysOff(*tamsoRecord))) {
    place.Off = true;
    return place;
  }
  std::string base;
  if (xdgStateHome && !xdgStateHome->empty() && xdgStateHome->front() == '/') {
    base = WithoutTrailingSlashes(*xdgStateHome);
  } else if (home && !home->empty() && home->front() == '/') {
    base = WithoutTrailingSlashes(*home) + "/.local/state";
  } else {
    place.Off = true;
    place.Problem = "Study record off: no home directory (HOME is not set) and no XDG_STATE_HOME";
    return place;
  }
  place.Directory = (base == "/" ? std::string() : base) + "/tamso";
  place.Path = place.Directory + "/record.sqlite";
  return place;
}

RecordPlace ChooseRecordPlace(bool noRecordOption) {
  std::optional<std::string> home = os::EnvironmentVariable("HOME");
  if (!home || home->empty()) home = HomeFromPasswordDatabase();
  return RecordPlaceFrom(noRecordOption, os::EnvironmentVariable("TAMSO_RECORD"),
                         os::EnvironmentVariable("XDG_STATE_HOME"), home);
}

}  // namespace record
