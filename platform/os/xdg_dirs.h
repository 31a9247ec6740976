// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Where the freedesktop.org base-directory rules put an application's data:
// the user's data home, then each system data directory.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace os {

// How a variable of the environment is read: its value, or nothing when it
// is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// `appName` inside $XDG_DATA_HOME (else $HOME/.local/share), then inside
// each directory of $XDG_DATA_DIRS (else /usr/local/share:/usr/share).
// A variable that is empty, or a data home that is relative, counts as
// unset; relative entries of the list are left out, as the rules ask, and
// so is the data home when neither it nor HOME is set. `environment` reads the variables (the process's by default).
std::vector<std::string> XdgDataDirectories(const std::string& appName, const EnvironmentLookup& environment = {});

}  // namespace os
