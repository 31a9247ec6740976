// SPDX-License-Identifier: BSD-2-Clause
#include "screenart/crunched_dump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/title_image.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DumpCrunchedScreen, ShowsTheTitleAsPictureAndColours) {
  const auto lines = Lines(DumpCrunchedScreen({TitleImage, TitleImage + kTitleImageLength}));
  ASSERT_GT(lines.size(), 30u);
  EXPECT_EQ(lines[0], "# Crunched screen: 1080 bytes, 25 next-line codes");
  EXPECT_EQ(lines[1], "# Picture");
  EXPECT_NE(lines[2 + 12].find("(Press any key to continue)"), std::string::npos) << lines[2 + 12];
  EXPECT_EQ(lines[27], "# Colours");
  EXPECT_EQ(lines.back().size(), 80u);
}

TEST(DumpCrunchedScreen, TellsOfDataThatStopsShort) {
  const auto lines = Lines(DumpCrunchedScreen({'h', 'i', 26, 3}));
  EXPECT_EQ(lines[0], "# Crunched screen: 4 bytes, 0 next-line codes, ends inside a run code");
  EXPECT_EQ(lines[2], "hi");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[28], "A=00 black on black");  // what the data left alone
}

TEST(DumpCrunchedScreen, DecodesFilesOfAnyLength) {
  std::vector<std::uint8_t> data(70000, 28);
  data.insert(data.end(), {24, 'x'});
  data.resize(data.size() + 200, 24);  // far past row 25
  data.push_back('y');
  const auto lines = Lines(DumpCrunchedScreen(data));
  EXPECT_EQ(lines[0], "# Crunched screen: 70203 bytes, 201 next-line codes, 1 cells past row 25 dropped");
  EXPECT_EQ(lines[3], "x");
}

}  // namespace
