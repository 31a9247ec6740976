// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Finding data files. Data file names come from a world where letter case
// does not matter, so a name matches a file on disk whatever the case of
// either; an exact match always wins.

#include <string>
#include <string_view>
#include <vector>

namespace os {

// The path of an existing regular file that `path` names, comparing only
// the last component without regard to ASCII letter case. An exact match is
// preferred; among several inexact ones the smallest name wins, so the
// answer never depends on directory order. Empty when there is none.
std::string ResolveFileName(const std::string& path);

// The file search: `name` inside each first data directory (below), then
// `name` as given (relative to the current directory), then inside each
// directory of `dirs` in order, then inside the data directories. The
// first candidate that is a regular file wins; empty when none is.
std::string FileSearch(const std::string& name, const std::vector<std::string>& dirs);

// Directories where data files are looked for when they are not where they
// were asked for (an installed program's shared data), and `first`, those
// looked in before the current directory (one the user named); none by
// default.
void SetDataDirectories(std::vector<std::string> dirs, std::vector<std::string> first = {});
const std::vector<std::string>& DataDirectories();
const std::vector<std::string>& FirstDataDirectories();

// The file a data file name stands for: ResolveFileName of the name, or,
// for a bare name (no "/"), the first match in the first data directories,
// the current directory and the data directories, in that order. Empty
// when there is none.
std::string ResolveDataFileName(const std::string& name);

// Every directory that FileSearch(name, dirs) looks in for a bare name, in
// its order; the current directory is ".". ResolveDataFileName looks in
// SearchedDirectories({}).
std::vector<std::string> SearchedDirectories(const std::vector<std::string>& dirs);

// For a message about a file `name` that was not found: "Looked for NAME
// in:" and each directory of SearchedDirectories(dirs) on a line of its
// own, indented by one space, every line ended by `lineEnd`; the current
// directory shows as its full path. Empty when the current directory was
// the only place, which goes without saying.
std::string SearchedPlacesText(const std::string& name, const std::vector<std::string>& dirs, char lineEnd);

// Splits a search list such as $PATH at `separator`; empty entries stand for
// the current directory, as the shell treats them.
std::vector<std::string> SplitSearchList(std::string_view list, char separator = ':');

}  // namespace os
