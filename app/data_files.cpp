// SPDX-License-Identifier: BSD-2-Clause
#include "app/data_files.h"

#include "platform/os/file_search.h"
#include "platform/tv/message_box.h"

std::string NotFoundNote(const std::string& fileName, const std::vector<std::string>& dirs, char lineEnd) {
  if (!os::FileSearch(fileName, dirs).empty()) return {};
  return os::SearchedPlacesText(fileName, dirs, lineEnd);
}

void ShowUnopenedFile(const std::string& message, const std::string& fileName, const std::vector<std::string>& dirs) {
  const std::string note = NotFoundNote(fileName, dirs, '\r');
  MessageBoxToFit(note.empty() ? message : message + "\r\r" + note, mfError | mfOKButton);
}

std::string DamagedFileNote(const std::string& path) { return "The file " + path + " is damaged."; }

void ShowDamagedFile(const std::string& message, const std::string& path) {
  MessageBoxToFit(message + "\r\r" + DamagedFileNote(path), mfError | mfOKButton);
}
