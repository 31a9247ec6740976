// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Where the program looks for its data files besides the current directory
// (and, for help, its own): a directory the user names first, then the
// user's and the system's share folders, then the installed one.

#include <optional>
#include <string>
#include <vector>

#include "platform/os/xdg_dirs.h"

struct DataSearch {
  // Looked in before the current directory: --data DIR, else TAMSO_DATA.
  std::vector<std::string> First;
  // Looked in after it: $XDG_DATA_HOME/tamso, each $XDG_DATA_DIRS/tamso,
  // then share/tamso beside the program; each directory once.
  std::vector<std::string> Later;
};

// The search for a program at `programPath`, given the --data option and
// the environment (the process's by default).
DataSearch ProgramDataSearch(const std::optional<std::string>& dataOption, const std::string& programPath,
                             const os::EnvironmentLookup& environment = {});

// Where an installed program finds its shared data: share/tamso beside the
// bin/ folder of `programPath`.
std::string InstalledDataDirectory(const std::string& programPath);
