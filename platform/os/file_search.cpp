// SPDX-License-Identifier: BSD-2-Clause
#include "platform/os/file_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/os/system_info.h"

namespace os {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace

std::string ResolveFileName(const std::string& path) {
  if (IsRegularFile(path)) return path;
  if (path.empty() || path.back() == '/') return {};

  std::string dir = DirectoryOf(path);
  auto slash = path.find_last_of('/');
  std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);

  std::unique_ptr<DIR, int (*)(DIR*)> handle(opendir(dir.empty() ? "." : dir.c_str()), closedir);
  if (!handle) return {};
  std::string best, bestLeaf;
  while (dirent* entry = readdir(handle.get())) {
    std::string_view candidate = entry->d_name;
    if (!SameIgnoringCase(candidate, leaf)) continue;
    std::string full = JoinPath(dir, std::string(candidate));
    if (!IsRegularFile(full)) continue;
    if (best.empty() || candidate < bestLeaf) {
      best = full;
      bestLeaf = candidate;
    }
  }
  return best;
}

namespace {
std::vector<std::string>& DataDirs() {
  static std::vector<std::string> dirs;
  return dirs;
}
std::vector<std::string>& FirstDirs() {
  static std::vector<std::string> dirs;
  return dirs;
}
}  // namespace

void SetDataDirectories(std::vector<std::string> dirs, std::vector<std::string> first) {
  DataDirs() = std::move(dirs);
  FirstDirs() = std::move(first);
}
const std::vector<std::string>& DataDirectories() { return DataDirs(); }
const std::vector<std::string>& FirstDataDirectories() { return FirstDirs(); }

std::vector<std::string> SearchedDirectories(const std::vector<std::string>& dirs) {
  std::vector<std::string> all = FirstDirs();
  all.emplace_back(".");
  all.insert(all.end(), dirs.begin(), dirs.end());
  all.insert(all.end(), DataDirs().begin(), DataDirs().end());
  return all;
}

std::string ResolveDataFileName(const std::string& name) {
  if (name.empty()) return {};
  // A name with a directory in it means just that file.
  if (name.find('/') != std::string::npos) return ResolveFileName(name);
  return FileSearch(name, {});
}

std::string FileSearch(const std::string& name, const std::vector<std::string>& dirs) {
  if (name.empty()) return {};
  for (const std::string& dir : SearchedDirectories(dirs)) {
    std::string candidate = dir == "." ? name : JoinPath(dir, name);
    if (std::string found = ResolveFileName(candidate); !found.empty()) return found;
  }
  return {};
}

std::string SearchedPlacesText(const std::string& name, const std::vector<std::string>& dirs, char lineEnd) {
  const std::vector<std::string> places = SearchedDirectories(dirs);
  if (places.size() == 1) return {};
  std::string text = "Looked for " + name + " in:";
  text += lineEnd;
  for (const std::string& dir : places) {
    text += ' ';
    if (dir == ".") {
      std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), std::free);
      text += cwd ? std::string(cwd.get()) + " (the current directory)" : "the current directory";
    } else {
      text += dir;
    }
    text += lineEnd;
  }
  return text;
}

std::vector<std::string> SplitSearchList(std::string_view list, char separator) {
  std::vector<std::string> dirs;
  if (list.empty()) return dirs;
  size_t start = 0;
  for (;;) {
    size_t end = list.find(separator, start);
    std::string_view part = list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    dirs.emplace_back(part.empty() ? "." : part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return dirs;
}

}  // namespace os
