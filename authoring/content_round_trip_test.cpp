// SPDX-License-Identifier: BSD-2-Clause
// The whole content tree: build, dump every data file back into a source
// tree, build that, and get the same bytes; on the test fixture and on the
// repository's own content. And the compiler program: with any error it
// writes and replaces nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "authoring/content_build.h"
#include "authoring/content_dump.h"
#include "authoring/data_file_writer.h"

namespace {

namespace fs = std::filesystem;
using authoring::DataFile;
using authoring::Diagnostics;

const fs::path kFixture = fs::path(TAMSO_SOURCE_DIR) / "authoring/testdata/content";
const fs::path kContent = fs::path(TAMSO_SOURCE_DIR) / "content";

class ContentTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("content_tree_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::map<std::string, std::vector<std::uint8_t>> ByName(const std::vector<DataFile>& files) {
    std::map<std::string, std::vector<std::uint8_t>> out;
    for (const DataFile& f : files) out[f.Name] = f.Bytes;
    return out;
  }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  // Build, dump into a new tree, build again.
  void ExpectRoundTrip(const fs::path& content, authoring::CueFailures cues = authoring::CueFailures::Errors) {
    Diagnostics d;
    const std::vector<DataFile> first = authoring::CompileContent(content.string(), d, cues);
    d.Print(std::cerr);
    ASSERT_FALSE(d.Any());
    std::string error;
    ASSERT_TRUE(authoring::WriteDataFiles(first, (dir_ / "data").string(), error)) << error;
    for (const DataFile& f : first) {
      if (authoring::IsExplanationFile(f.Name)) continue;  // its text comes back with its bank's
      const std::string text = authoring::DumpDataFile((dir_ / "data" / f.Name).string(), d);
      Write(dir_ / "src" / authoring::SourceOfDataFile(f.Name), text);
    }
    d.Print(std::cerr);
    ASSERT_FALSE(d.Any());
    const std::vector<DataFile> second = authoring::CompileContent((dir_ / "src").string(), d, cues);
    d.Print(std::cerr);
    ASSERT_FALSE(d.Any());
    EXPECT_EQ(ByName(second), ByName(first));
  }

  fs::path dir_;
};

TEST_F(ContentTreeTest, FixtureBuildsEveryKindOfDataFile) {
  Diagnostics d;
  const auto files = ByName(authoring::CompileContent(kFixture.string(), d));
  EXPECT_FALSE(d.Any());
  for (const char* name :
       {"about.hlp", "law.hlp", "help.hlp", "law.stm", "special.stm", "special.exp", "math.stm", "glossary.stm"}) {
    EXPECT_EQ(files.count(name), 1u) << name;
  }
  EXPECT_EQ(files.size(), 8u);  // nothing for the sources that are not there, no law.exp
}

TEST_F(ContentTreeTest, FixtureRoundTrip) { ExpectRoundTrip(kFixture); }

TEST_F(ContentTreeTest, RepositoryContentRoundTrip) {
  bool any = false;
  for (const auto& e : fs::recursive_directory_iterator(kContent)) any = any || e.path().extension() == ".txt";
  if (!any) GTEST_SKIP() << "content/ holds no sources yet";
  // The bytes are what is tested here; `check` holds the banks to the
  // answer-cue rules.
  ExpectRoundTrip(kContent, authoring::CueFailures::Warnings);
}

TEST_F(ContentTreeTest, EverySourceNamesItsDataFile) {
  for (const char* name : {"about.hlp", "STRA.HLP", "special.hlp", "help.HLP", "exam.stm", "Glossary.stm"}) {
    EXPECT_FALSE(authoring::SourceOfDataFile(name).empty()) << name;
  }
  EXPECT_EQ(authoring::SourceOfDataFile("help.hlp"), "help.txt");
  EXPECT_EQ(authoring::SourceOfDataFile("Special.EXP"), "exams/special.txt");
  EXPECT_TRUE(authoring::IsExplanationFile("data/exam.exp"));
  EXPECT_FALSE(authoring::IsExplanationFile("exam.stm"));
  EXPECT_FALSE(authoring::IsExplanationFile("glossary.exp"));
  EXPECT_EQ(authoring::SourceOfDataFile("notes.txt"), "");
}

TEST_F(ContentTreeTest, AMissingContentFolderIsAnError) {
  Diagnostics d;
  EXPECT_TRUE(authoring::CompileContent((dir_ / "nothing").string(), d).empty());
  EXPECT_TRUE(d.Any());
}

// The program: `build` over a tree with one bad file leaves every data file
// as it was, and leaves no temporary file behind.
TEST_F(ContentTreeTest, BuildWithAnErrorWritesNothing) {
  fs::copy(kFixture, dir_ / "src", fs::copy_options::recursive);
  const fs::path out = dir_ / "out";
  const std::string build = std::string(TAMSO_CONTENT_BIN) + " build " + (dir_ / "src").string() + " " + out.string() +
                            " 2>" + (dir_ / "errors").string();
  ASSERT_EQ(std::system(build.c_str()), 0);
  const std::string lawBefore = Read(out / "law.hlp");

  Write(dir_ / "src/course/law.txt", ".topic 3\nSee {nothing:99}.\n");
  Write(dir_ / "src/course/stra.txt", ".topic 3\nA new section.\n");
  EXPECT_NE(std::system(build.c_str()), 0);
  EXPECT_NE(Read(dir_ / "errors").find("law.txt:2: cross reference"), std::string::npos) << Read(dir_ / "errors");
  EXPECT_EQ(Read(out / "law.hlp"), lawBefore);
  EXPECT_FALSE(fs::exists(out / "stra.hlp"));
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 8);
}

TEST_F(ContentTreeTest, CheckAndDumpReportThroughTheExitStatus) {
  const std::string bin = TAMSO_CONTENT_BIN;
  EXPECT_EQ(std::system((bin + " check " + kFixture.string() + " 2>/dev/null").c_str()), 0);
  Write(dir_ / "bad/help.txt", "text before any topic\n");
  EXPECT_NE(std::system((bin + " check " + (dir_ / "bad").string() + " 2>/dev/null").c_str()), 0);
  EXPECT_FALSE(fs::exists(dir_ / "bad/help.hlp"));
  EXPECT_NE(std::system((bin + " dump " + (dir_ / "bad/help.txt").string() + " >/dev/null 2>&1").c_str()), 0);
  EXPECT_NE(std::system((bin + " frobnicate 2>/dev/null").c_str()), 0);
}

// The program: a bank that fails an answer-cue rule fails `check` with an
// error naming the file; --no-cue-errors makes it a warning. The figures go
// to stdout either way.
TEST_F(ContentTreeTest, NoCueErrorsMakesTheCueFailuresWarnings) {
  fs::copy(kFixture, dir_ / "src", fs::copy_options::recursive);
  std::string law = Read(dir_ / "src/exams/law.txt");
  for (std::size_t at = law.find("Answer: "); at != std::string::npos; at = law.find("Answer: ", at + 1)) law[at + 8] = 'D';
  Write(dir_ / "src/exams/law.txt", law);
  const std::string bin = TAMSO_CONTENT_BIN;
  const std::string out = " >" + (dir_ / "out").string() + " 2>" + (dir_ / "errors").string();
  const std::string source = (dir_ / "src").string();

  EXPECT_NE(std::system((bin + " check " + source + out).c_str()), 0);
  const std::string file = source + "/exams/law.txt";
  EXPECT_NE(Read(dir_ / "errors").find(file + ": the key is D in 20 of 20 questions"), std::string::npos)
      << Read(dir_ / "errors");
  EXPECT_NE(Read(dir_ / "out").find(file + ": 20 questions; always the longest choice scores"), std::string::npos)
      << Read(dir_ / "out");

  EXPECT_EQ(std::system((bin + " check --no-cue-errors " + source + out).c_str()), 0);
  EXPECT_NE(Read(dir_ / "errors").find(file + ": warning: the key is D in 20 of 20"), std::string::npos);
  EXPECT_EQ(std::system((bin + " build --no-cue-errors " + source + " " + (dir_ / "data").string() + out).c_str()), 0);
  EXPECT_TRUE(fs::exists(dir_ / "data/law.stm"));
  EXPECT_NE(std::system((bin + " dump --no-cue-errors " + (dir_ / "data/law.stm").string() + out).c_str()), 0);
}

// The program: the dump of a question file gives its explanations back
// from the explanation file beside it; the explanation file itself points
// there. A bank that stops explaining loses its explanation file at the
// next build.
TEST_F(ContentTreeTest, ExplanationsComeBackWithTheirBankAndLeaveWithIt) {
  fs::copy(kFixture, dir_ / "src", fs::copy_options::recursive);
  const std::string bin = TAMSO_CONTENT_BIN;
  const std::string data = (dir_ / "data").string();
  const std::string build = bin + " build " + (dir_ / "src").string() + " " + data + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(build.c_str()), 0);
  ASSERT_TRUE(fs::exists(dir_ / "data/special.exp"));

  const std::string dump = " >" + (dir_ / "out").string() + " 2>" + (dir_ / "errors").string();
  EXPECT_EQ(std::system((bin + " dump " + data + "/special.stm" + dump).c_str()), 0) << Read(dir_ / "errors");
  EXPECT_NE(Read(dir_ / "out").find("Answer: C\nExplanation:\n|  rent x 12 = yearly rent\n"), std::string::npos)
      << Read(dir_ / "out");
  EXPECT_NE(std::system((bin + " dump " + data + "/special.exp" + dump).c_str()), 0);
  EXPECT_NE(Read(dir_ / "errors").find("dump the question file beside it (special.stm)"), std::string::npos)
      << Read(dir_ / "errors");

  std::string special = Read(dir_ / "src/exams/special.txt");
  for (std::size_t at; (at = special.find("Explanation:\n")) != std::string::npos;) {
    const std::size_t next = special.find("\n.question", at);
    special.erase(at, next == std::string::npos ? std::string::npos : next + 1 - at);
  }
  Write(dir_ / "src/exams/special.txt", special);
  ASSERT_EQ(std::system(build.c_str()), 0);
  EXPECT_TRUE(fs::exists(dir_ / "data/special.stm"));
  EXPECT_FALSE(fs::exists(dir_ / "data/special.exp"));
}

}  // namespace
