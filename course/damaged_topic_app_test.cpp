// SPDX-License-Identifier: BSD-2-Clause
// Damaged course and help files in the whole program: the box of a file
// that cannot be opened, which names the file and says that it is damaged;
// no window; the program goes on, and opens the file once it is whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "common/commands.h"
#include "course/context_help_window.h"
#include "course/course_window.h"
#include "course/topic_file_test_support.h"
#include "glossary/glossary_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Section() {
  return topic_test::TopicFileBytes({{3, {{0, "First page of the section\r"}}}, {4, {{0, "Second page\r"}}}});
}

// The section with its second page's entry pointing back at the first.
Bytes SectionPointingBack() {
  Bytes b = Section();
  const std::size_t index = b[8] | b[9] << 8 | b[10] << 16 | static_cast<std::size_t>(b[11]) << 24;
  const std::size_t entry3 = index + 4 + 4 * 3, entry4 = entry3 + 4;
  std::copy(b.begin() + static_cast<std::ptrdiff_t>(entry3), b.begin() + static_cast<std::ptrdiff_t>(entry4),
            b.begin() + static_cast<std::ptrdiff_t>(entry4));
  return b;
}

Bytes HelpFile() { return topic_test::TopicFileBytes({{0, {{0, "Welcome to help\r"}}}}); }

class DamagedTopicAppTest : public app_test::RunningApp {
 protected:
  DamagedTopicAppTest() { dir.Write("Glossary.stm", glossary_test::ThreeEntryFile()); }
  // The screen's rows, each ended by a new line.
  std::string ScreenText() {
    std::string all;
    for (int y = 0; y < screen.Shown().GetSize().Rows; ++y) all += screen.RowText(y) + "\n";
    return all;
  }
  // What the screen shows the next time the program waits, at a box; then
  // Enter closes it.
  void WatchForBox(std::string& shown) {
    script.WhenWaiting([this, &shown] {
      Paint();
      shown = ScreenText();
      screen.PushKey(kbEnter);
    });
  }
  TCourseWindow* CourseWindow() { return dynamic_cast<TCourseWindow*>(Current()); }
};

TEST_F(DamagedTopicAppTest, ADamagedSectionIsReportedByNameAndNothingOpens) {
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"an index that points back at an earlier page", SectionPointingBack()},
      {"cut short", [] { Bytes b = Section(); b.resize(b.size() - 3); return b; }()},
      {"not a topic file", Bytes{'t', 'e', 'x', 't', '\n', 'o', 'n', 'l', 'y'}},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("law.hlp", c.bytes);
    std::string shown;
    WatchForBox(shown);
    Command(cmPrinciplesStudy);
    EXPECT_NE(shown.find(" Error "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Could not open law.hlp file."), std::string::npos) << shown;
    EXPECT_NE(shown.find("The file law.hlp is damaged."), std::string::npos) << shown;
    EXPECT_EQ(CourseWindow(), nullptr);
    EXPECT_TRUE(TView::CommandEnabled(cmPrinciplesStudy));
  }
  // The program goes on: the same command opens the file once it is whole.
  dir.Write("law.hlp", Section());
  Command(cmPrinciplesStudy);
  ASSERT_NE(CourseWindow(), nullptr);
  EXPECT_TRUE(app_test::Shows(screen, "First page of the section"));
  Press(kbEsc);
  EXPECT_EQ(CourseWindow(), nullptr);
}

// The index is whole, so the section opens; its second page does not read
// (a paragraph longer than its place) and says so when it is reached.
TEST_F(DamagedTopicAppTest, ADamagedPageSaysSoAndThePagesAroundItStillRead) {
  Bytes b = topic_test::TopicFileBytes(
      {{3, {{0, "First page\r"}}}, {4, {{0, "Second page\r"}}}, {5, {{0, "Third page\r"}}}});
  const std::size_t index = b[8] | b[9] << 8 | b[10] << 16 | static_cast<std::size_t>(b[11]) << 24;
  const std::size_t page2 = b[index + 4 + 16] | b[index + 4 + 17] << 8;
  b[page2 + 4] = 0x40;  // the length of "Second page\r"
  dir.Write("law.hlp", b);
  Start();
  Command(cmPrinciplesStudy);
  ASSERT_NE(CourseWindow(), nullptr);
  EXPECT_TRUE(app_test::Shows(screen, "First page"));
  Press(kbPgDn);
  EXPECT_TRUE(app_test::Shows(screen, "This page cannot be shown: the file law.hlp is damaged."));
  EXPECT_TRUE(app_test::Shows(screen, "Press <esc> to exit this section"));
  EXPECT_FALSE(app_test::Shows(screen, "Second page"));
  Press(kbPgDn);
  EXPECT_TRUE(app_test::Shows(screen, "Third page"));
  Press(kbPgUp);
  Press(kbPgUp);
  EXPECT_TRUE(app_test::Shows(screen, "First page"));
  Press(kbEsc);
  EXPECT_EQ(CourseWindow(), nullptr);
}

TEST_F(DamagedTopicAppTest, ADamagedHelpFileIsReportedAtStartAndAtEachF1) {
  Bytes help = HelpFile();
  help.resize(help.size() - 1);  // the last byte of the index lost
  dir.Write("help.HLP", help);
  // The help that opens at start meets the damaged file.
  app = std::make_unique<TTutorApp>(screen, std::vector<std::string>{}, nullptr);
  std::string shown;
  WatchForBox(shown);
  Step();
  EXPECT_NE(shown.find("Could not open help file."), std::string::npos) << shown;
  EXPECT_NE(shown.find("The file help.HLP is damaged."), std::string::npos) << shown;
  EXPECT_FALSE(HelpInUse);

  shown.clear();
  WatchForBox(shown);
  Press(kbF1);
  EXPECT_NE(shown.find("The file help.HLP is damaged."), std::string::npos) << shown;

  // Whole again, the next F1 shows it.
  dir.Write("help.HLP", HelpFile());
  shown.clear();
  script.WhenWaiting([&] {
    Paint();
    shown = ScreenText();
    screen.PushKey(kbEsc);
  });
  Press(kbF1);
  EXPECT_NE(shown.find("Welcome to help"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("damaged"), std::string::npos) << shown;
}

}  // namespace
