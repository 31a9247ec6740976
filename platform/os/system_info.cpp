// SPDX-License-Identifier: BSD-2-Clause
#include "platform/os/system_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace os {

int MajorVersion() {
  utsname u{};
  int major = 0;
  if (uname(&u) == 0) major = std::atoi(u.release);
  // The kernel tells the truth; the floor keeps callers that compare with
  // old versions on the modern path if uname ever fails.
  return major < 3 ? 3 : major;
}

std::string OwnPath() {
  std::vector<char> buf(256);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
    buf.resize(buf.size() * 2);
  }
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string DirectoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace os
