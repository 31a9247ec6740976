// SPDX-License-Identifier: BSD-2-Clause
#include "platform/os/system_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace os {
namespace {

TEST(SystemInfo, VersionIsModern) { EXPECT_GE(MajorVersion(), 3); }

TEST(SystemInfo, OwnPathIsThisTestProgram) {
  std::string path = OwnPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_NE(path.find("tamso_os_tests"), std::string::npos) << path;
  EXPECT_EQ(access(path.c_str(), X_OK), 0);
}

TEST(SystemInfo, EnvironmentVariables) {
  setenv("TAMSO_TEST_VARIABLE", "a b", 1);
  EXPECT_EQ(EnvironmentVariable("TAMSO_TEST_VARIABLE"), "a b");
  unsetenv("TAMSO_TEST_VARIABLE");
  EXPECT_EQ(EnvironmentVariable("TAMSO_TEST_VARIABLE"), std::nullopt);
}

TEST(SystemInfo, DirectoryOf) {
  EXPECT_EQ(DirectoryOf("/usr/bin/tamso"), "/usr/bin");
  EXPECT_EQ(DirectoryOf("/tamso"), "/");
  EXPECT_EQ(DirectoryOf("tamso"), "");
  EXPECT_EQ(DirectoryOf("data/help.HLP"), "data");
}

}  // namespace
}  // namespace os
