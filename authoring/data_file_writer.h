// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Puts compiled data files into a folder all together or not at all: each
// is written to a temporary file beside its place, and only when every one
// is written are they renamed into place (each rename replaces a file in
// one step). A file that cannot be written leaves the folder as it was.

#include <string>
#include <vector>

#include "authoring/content_build.h"

namespace authoring {

// Creates the folder if needed. On failure returns false and says why in
// `error`.
bool WriteDataFiles(const std::vector<DataFile>& files, const std::string& folder, std::string& error);

}  // namespace authoring
