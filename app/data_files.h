// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Messages about data files that do not open: the message the program has
// always given, and below it, when the file was not found at all, every
// place where it was looked for.

#include <string>
#include <vector>

// Where help.HLP is looked for after the current directory: the program's
// own directory (then the data directories, as for every data file).
std::vector<std::string> HelpFileDirectories();

// When no file `fileName` is found by the data file search (with `dirs`
// after the current directory), the lines that name each place searched,
// each ended by `lineEnd`; empty when it is found, or when the current
// directory was the only place.
std::string NotFoundNote(const std::string& fileName, const std::vector<std::string>& dirs, char lineEnd);

// `message` in an error box with an OK button, and the places of
// NotFoundNote below it after an empty line; the box grows to hold them.
void ShowUnopenedFile(const std::string& message, const std::string& fileName,
                      const std::vector<std::string>& dirs = {});

// "The file PATH is damaged.": what a box about a file that opened but does
// not hold what it should says below the program's own message.
std::string DamagedFileNote(const std::string& path);
// `message` in an error box with an OK button, and DamagedFileNote below it
// after an empty line.
void ShowDamagedFile(const std::string& message, const std::string& path);
