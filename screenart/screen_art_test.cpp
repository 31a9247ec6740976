// SPDX-License-Identifier: BSD-2-Clause
#include "screenart/screen_art.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using textscreen::CellBuffer;

// A picture of 25 rows (given ones first, then empty ones) after a header.
std::string Picture(const std::vector<std::string>& rows, int count = 25) {
  std::string text = "# a picture\n";
  for (int y = 0; y < count; ++y) text += (y < static_cast<int>(rows.size()) ? rows[y] : "") + "\n";
  return text;
}

// A legend of A and B, then 25 rows of A, with the given rows first.
std::string Colours(const std::vector<std::string>& rows, int count = 25, const std::string& legend = "A=07 gray\nB=1E yellow on blue\n") {
  std::string text = "# colours\n\n" + legend + "\n";
  for (int y = 0; y < count; ++y) text += (y < static_cast<int>(rows.size()) ? rows[y] : std::string(80, 'A')) + "\n";
  return text;
}

TEST(ParseScreenArt, ReadsGlyphsAndColoursCellForCell) {
  const std::string picture = Picture({"╔═☺x", "", "# a row, not a header"});
  const std::string colours = Colours({"ABBA" + std::string(76, 'A')});
  CellBuffer cells;
  std::string error;
  ASSERT_TRUE(ParseScreenArt({"p", picture}, {"c", colours}, cells, error)) << error;

  ASSERT_EQ(cells.GetSize(), (textscreen::Size{80, 25}));
  EXPECT_EQ(cells.At(0, 0), (textscreen::Cell{0xC9, 0x07}));
  EXPECT_EQ(cells.At(1, 0), (textscreen::Cell{0xCD, 0x1E}));
  EXPECT_EQ(cells.At(2, 0), (textscreen::Cell{0x01, 0x1E}));
  EXPECT_EQ(cells.At(3, 0), (textscreen::Cell{'x', 0x07}));
  EXPECT_EQ(cells.At(79, 0), (textscreen::Cell{' ', 0x07}));  // a short row is filled with spaces
  EXPECT_EQ(cells.At(0, 2).Char, '#');
}

struct BadArt {
  const char* Name;
  std::string Picture;
  std::string Colours;
  std::string Message;  // a part of the error
};

class ParseScreenArtErrors : public ::testing::TestWithParam<BadArt> {};

TEST_P(ParseScreenArtErrors, NameTheFileAndLine) {
  const BadArt& c = GetParam();
  CellBuffer cells({3, 3});
  std::string error;
  EXPECT_FALSE(ParseScreenArt({"title.txt", c.Picture}, {"title.colours", c.Colours}, cells, error));
  EXPECT_NE(error.find(c.Message), std::string::npos) << error;
  EXPECT_EQ(cells.GetSize(), (textscreen::Size{3, 3})) << "left alone on failure";
}

INSTANTIATE_TEST_SUITE_P(
    Art, ParseScreenArtErrors,
    ::testing::ValuesIn(std::vector<BadArt>{
        {"TooFewRows", "row\n", Colours({}), "title.txt: the picture has 1 lines"},
        {"TooManyRows", Picture({}, 26), Colours({}), "title.txt:2: a header line must begin with '#'"},
        {"RowTooLong", Picture({"", std::string(81, 'x')}), Colours({}), "title.txt:3: the row is longer than 80"},
        {"NotCodePage437", Picture({"ab€"}), Colours({}), "title.txt:2: column 3: U+20AC"},
        {"NotUtf8", Picture({"a\xff"}), Colours({}), "title.txt:2: not UTF-8"},
        {"UnknownColour", Picture({}), Colours({"AAAAZ" + std::string(75, 'A')}), "title.colours:6: column 5: 'Z'"},
        {"ColourRowTooShort", Picture({}), Colours({std::string(79, 'A')}), "title.colours:6: a row of colours has 79"},
        {"TooFewColourRows", Picture({}), Colours({}, 24), "24 rows of colours"},
        {"NamedTwice", Picture({}), Colours({}, 25, "A=07 x\nA=1E y\n"), "title.colours:4: 'A' is named twice"},
        {"BadLegend", Picture({}), Colours({}, 25, "A=7 gray\n"), "title.colours:3: a legend line"},
    }),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(PictureAndColoursText, ReadBackAsTheSameCells) {
  CellBuffer cells({80, 25});
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      // Every character but 0 (which shows as a space), and a few attributes.
      cells.At(x, y) = {static_cast<std::uint8_t>(1 + (y * 80 + x) % 255), static_cast<std::uint8_t>((x / 10) * 0x11)};
    }
  }
  cells.At(0, 0).Char = '#';  // the first row may look like a header
  for (int x = 40; x < 80; ++x) cells.At(x, 24).Char = ' ';

  CellBuffer back;
  std::string error;
  ASSERT_TRUE(ParseScreenArt({"p", PictureText(cells, "p")}, {"c", ColoursText(cells, "c")}, back, error)) << error;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) ASSERT_EQ(back.At(x, y), cells.At(x, y)) << x << "," << y;
  }
}

TEST(ColoursText, NamesEachAttributeInTheLegend) {
  CellBuffer cells({80, 25});
  cells.Fill({' ', 0x07});
  cells.At(5, 3).Attr = 0xCE;
  const std::string text = ColoursText(cells, "c");
  EXPECT_NE(text.find("A=07 light gray on black\n"), std::string::npos) << text;
  EXPECT_NE(text.find("B=CE yellow on red, blinking\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nAAAAABAAAA"), std::string::npos) << text;
}

}  // namespace
