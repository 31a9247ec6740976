// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// What the program asks of the operating system about itself.

#include <optional>
#include <string>

namespace os {

// The major version of the running kernel (for example 6 for "6.1.0").
// Always 3 or later here.
int MajorVersion();

// The full path of the running program, from /proc/self/exe; empty when the
// system does not tell.
std::string OwnPath();

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> EnvironmentVariable(const std::string& name);

// The directory part of a path, without its final "/": "/usr/bin/tamso"
// gives "/usr/bin", "tamso" gives "", "/tamso" gives "/".
std::string DirectoryOf(const std::string& path);

}  // namespace os
