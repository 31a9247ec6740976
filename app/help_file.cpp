// SPDX-License-Identifier: BSD-2-Clause
#include "app/data_files.h"
#include "app/tutor_app.h"
#include "platform/os/file_search.h"
#include "platform/os/system_info.h"

std::vector<std::string> HelpFileDirectories() {
  std::string path;
  if (os::MajorVersion() >= 3) {
    path = os::OwnPath();
  } else {
    auto list = os::EnvironmentVariable("PATH");
    path = os::FileSearch("tamso", os::SplitSearchList(list.value_or("")));
  }
  return {os::DirectoryOf(path)};
}

std::string TTutorApp::FindHelpFile() {
  // A directory the user named, the current directory, the program's own,
  // then the share folders.
  return os::FileSearch("help.HLP", HelpFileDirectories());
}
