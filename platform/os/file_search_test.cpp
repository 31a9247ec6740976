// SPDX-License-Identifier: BSD-2-Clause
#include "platform/os/file_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace os {
namespace {

// A scratch directory tree, made fresh for each test and removed after it.
class FileSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tamso-search-XXXXXX";
    root_ = mkdtemp(pattern);
    char* cwd = getcwd(nullptr, 0);
    oldCwd_ = cwd;
    free(cwd);
    Mkdir("cwd");
    Mkdir("prog");
    Mkdir("other");
    ASSERT_EQ(chdir((root_ + "/cwd").c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(oldCwd_.c_str()), 0);
    std::string cmd = "rm -rf '" + root_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  void Mkdir(const std::string& rel) { ASSERT_EQ(mkdir((root_ + "/" + rel).c_str(), 0755), 0); }
  void Touch(const std::string& rel) { std::ofstream(root_ + "/" + rel) << "x"; }
  std::string Abs(const std::string& rel) const { return root_ + "/" + rel; }

  std::string root_, oldCwd_;
};

TEST_F(FileSearchTest, CurrentDirectoryWinsOverTheList) {
  Touch("cwd/help.HLP");
  Touch("prog/help.HLP");
  EXPECT_EQ(FileSearch("help.HLP", {Abs("prog")}), "help.HLP");
}

TEST_F(FileSearchTest, DirectoriesAreTriedInOrder) {
  Touch("other/help.HLP");
  Touch("prog/help.HLP");
  EXPECT_EQ(FileSearch("help.HLP", {Abs("prog"), Abs("other")}), Abs("prog/help.HLP"));
  EXPECT_EQ(FileSearch("help.HLP", {Abs("missing"), Abs("other")}), Abs("other/help.HLP"));
  EXPECT_EQ(FileSearch("help.HLP", {Abs("prog") + "/"}), Abs("prog/help.HLP"));
}

TEST_F(FileSearchTest, DirectoriesWithTheNameAreSkipped) {
  Mkdir("cwd/help.HLP");
  Touch("prog/help.HLP");
  EXPECT_EQ(FileSearch("help.HLP", {Abs("prog")}), Abs("prog/help.HLP"));
}

TEST_F(FileSearchTest, NothingFoundGivesEmpty) {
  EXPECT_EQ(FileSearch("help.HLP", {Abs("prog")}), "");
  EXPECT_EQ(FileSearch("", {Abs("prog")}), "");
}

TEST_F(FileSearchTest, LetterCaseDoesNotMatter) {
  Touch("cwd/glossary.stm");
  Touch("prog/help.hlp");
  for (const char* name : {"Glossary.stm", "GLOSSARY.STM", "glossary.stm"})
    EXPECT_EQ(FileSearch(name, {}), "glossary.stm") << name;
  EXPECT_EQ(FileSearch("help.HLP", {Abs("prog")}), Abs("prog/help.hlp"));
}

TEST_F(FileSearchTest, ExactCaseWinsThenSmallestName) {
  Touch("cwd/HELP.HLP");
  Touch("cwd/help.hlp");
  Touch("cwd/Help.Hlp");
  EXPECT_EQ(ResolveFileName("help.hlp"), "help.hlp");
  EXPECT_EQ(ResolveFileName("help.HLP"), "HELP.HLP");  // "HELP.HLP" < "Help.Hlp" < "help.hlp"
}

TEST_F(FileSearchTest, CaseFoldingAppliesToTheLastComponentOnly) {
  Touch("prog/help.hlp");
  EXPECT_EQ(ResolveFileName(Abs("prog/HELP.HLP")), Abs("prog/help.hlp"));
  EXPECT_EQ(ResolveFileName(Abs("PROG/help.hlp")), "");
}

TEST_F(FileSearchTest, DataDirectoriesComeLast) {
  Touch("other/help.HLP");
  Touch("other/law.hlp");
  SetDataDirectories({Abs("other")});
  EXPECT_EQ(FileSearch("help.HLP", {Abs("prog")}), Abs("other/help.HLP"));
  Touch("prog/help.HLP");
  EXPECT_EQ(FileSearch("help.HLP", {Abs("prog")}), Abs("prog/help.HLP"));
  EXPECT_EQ(ResolveDataFileName("LAW.hlp"), Abs("other/law.hlp"));
  Touch("cwd/law.hlp");
  EXPECT_EQ(ResolveDataFileName("law.hlp"), "law.hlp");  // the current directory wins
  EXPECT_EQ(ResolveDataFileName("sub/law.hlp"), "");     // only bare names fall back
  SetDataDirectories({});
  EXPECT_EQ(ResolveDataFileName("missing.stm"), "");
}

TEST_F(FileSearchTest, FirstDataDirectoriesComeBeforeTheCurrentDirectory) {
  Touch("cwd/law.hlp");
  Touch("cwd/help.HLP");
  Touch("other/law.hlp");
  Mkdir("mine");
  Touch("mine/law.hlp");
  SetDataDirectories({Abs("other")}, {Abs("mine")});
  EXPECT_EQ(ResolveDataFileName("law.hlp"), Abs("mine/law.hlp"));
  EXPECT_EQ(FileSearch("LAW.HLP", {Abs("prog")}), Abs("mine/law.hlp"));
  EXPECT_EQ(FileSearch("help.HLP", {Abs("prog")}), "help.HLP");  // not in mine: the current directory
  EXPECT_EQ(ResolveDataFileName("sub/law.hlp"), "");
  EXPECT_EQ(SearchedDirectories({Abs("prog")}), (std::vector<std::string>{Abs("mine"), ".", Abs("prog"), Abs("other")}));
  SetDataDirectories({});
  EXPECT_EQ(ResolveDataFileName("law.hlp"), "law.hlp");
}

TEST_F(FileSearchTest, SearchedPlacesAreNamedOnePerLine) {
  SetDataDirectories({Abs("other")}, {Abs("mine")});
  char* cwd = getcwd(nullptr, 0);
  const std::string here = cwd;
  free(cwd);
  EXPECT_EQ(SearchedPlacesText("help.HLP", {Abs("prog")}, '\r'), "Looked for help.HLP in:\r " + Abs("mine") + "\r " + here +
                                                          " (the current directory)\r " + Abs("prog") + "\r " +
                                                          Abs("other") + "\r");
  // The current directory alone goes without saying.
  SetDataDirectories({});
  EXPECT_EQ(SearchedPlacesText("law.hlp", {}, '\n'), "");
  EXPECT_EQ(SearchedPlacesText("help.HLP", {Abs("prog")}, '\n'), "Looked for help.HLP in:\n " + here + " (the current directory)\n " +
                                                          Abs("prog") + "\n");
}

TEST(SplitSearchList, SplitsAndKeepsEmptyEntriesAsCurrentDirectory) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitSearchList(""), V{});
  EXPECT_EQ(SplitSearchList("/bin"), V{"/bin"});
  EXPECT_EQ(SplitSearchList("/bin:/usr/bin"), (V{"/bin", "/usr/bin"}));
  EXPECT_EQ(SplitSearchList("/bin::/usr/bin:"), (V{"/bin", ".", "/usr/bin", "."}));
  EXPECT_EQ(SplitSearchList("C:\\TUTOR;D:\\", ';'), (V{"C:\\TUTOR", "D:\\"}));
}

}  // namespace
}  // namespace os
