// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/data_file_writer.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace authoring {

namespace fs = std::filesystem;

bool WriteDataFiles(const std::vector<DataFile>& files, const std::string& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = folder + ": " + ec.message();
    return false;
  }
  std::vector<fs::path> temporaries;
  auto removeTemporaries = [&] {
    for (const fs::path& t : temporaries) fs::remove(t, ec);
  };
  for (const DataFile& file : files) {
    const fs::path temporary = fs::path(folder) / ("." + file.Name + ".tmp" + std::to_string(getpid()));
    temporaries.push_back(temporary);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.Bytes.data()), static_cast<std::streamsize>(file.Bytes.size()));
    out.close();
    if (!out) {
      error = temporary.string() + ": " + std::strerror(errno);
      removeTemporaries();
      return false;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    fs::rename(temporaries[i], fs::path(folder) / files[i].Name, ec);
    if (ec) {
      error = (fs::path(folder) / files[i].Name).string() + ": " + ec.message();
      removeTemporaries();
      return false;
    }
  }
  return true;
}

}  // namespace authoring
