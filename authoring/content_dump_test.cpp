// SPDX-License-Identifier: BSD-2-Clause
#include "authoring/content_dump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace authoring {
namespace {

std::string DumpBytes(const std::string& name, const std::vector<unsigned char>& bytes, Diagnostics& d) {
  std::string path = "/tmp/tamso-dump-" + std::to_string(getpid()) + "-" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  std::string text = DumpDataFile(path, d);
  std::remove(path.c_str());
  return text;
}

TEST(ContentDump, BinFilesAreDecodedAsCrunchedScreens) {
  Diagnostics d;
  // Yellow on blue "Hi", a run of three stars, next line, "ok".
  std::string text = DumpBytes("screen.bin", {14, 17, 'H', 'i', 26, 2, '*', 24, 'o', 'k'}, d);
  EXPECT_FALSE(d.Any());
  EXPECT_NE(text.find("Hi***"), std::string::npos) << text;
  EXPECT_NE(text.find("\nok"), std::string::npos) << text;
  EXPECT_NE(text.find("1E"), std::string::npos) << text;  // the colour of "Hi"
}

TEST(ContentDump, OtherNamesAreNotGuessed) {
  Diagnostics d;
  DumpBytes("notes.txt", {'a'}, d);
  EXPECT_TRUE(d.Any());
}

TEST(ContentDump, UnreadableFileIsAnError) {
  Diagnostics d;
  DumpDataFile("/nonexistent/title.bin", d);
  EXPECT_TRUE(d.Any());
}

}  // namespace
}  // namespace authoring
