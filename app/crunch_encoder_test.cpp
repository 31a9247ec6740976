// SPDX-License-Identifier: BSD-2-Clause
#include "screenart/crunch_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "screenart/crunched_screen.h"
#include "screenart/screen_art.h"
#include "screenart/text_memory.h"
#include "app/title_image.h"

namespace {

using textscreen::Cell;
using textscreen::CellBuffer;

// Decodes onto a page of odd bytes, so that a cell the data skips shows.
CellBuffer Decode(const std::vector<std::uint8_t>& data, DecodeReport* report = nullptr) {
  TextMemory memory;
  std::ranges::fill(memory.Bytes(TextSegment::Colour), 0xEE);
  const DecodeReport r = DecodeCrunched(data, memory.Bytes(TextSegment::Colour));
  if (report) *report = r;
  CellBuffer cells({80, 25});
  memory.Store(TextSegment::Colour, cells);
  return cells;
}

void ExpectSameCells(const CellBuffer& actual, const CellBuffer& expected) {
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      ASSERT_EQ(actual.At(x, y), expected.At(x, y)) << "cell " << x << "," << y;
    }
  }
}

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(TAMSO_SOURCE_DIR) + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CrunchScreen, TitleArtCrunchesToTheTitleImage) {
  const std::string picture = ReadSource("content/title/title.txt");
  const std::string colours = ReadSource("content/title/title.colours");
  CellBuffer art;
  std::string error;
  ASSERT_TRUE(ParseScreenArt({"title.txt", picture}, {"title.colours", colours}, art, error)) << error;

  std::vector<std::uint8_t> bytes = CrunchScreen(art);
  ASSERT_TRUE(PadCrunched(bytes, kTitleImageLength));
  ASSERT_EQ(bytes.size(), 1080u);
  EXPECT_EQ(bytes.back(), crunch::kNextLine);
  EXPECT_TRUE(std::ranges::equal(bytes, TitleImage)) << "the built TitleImage is not the art's";

  DecodeReport report;
  ExpectSameCells(Decode(bytes, &report), art);
  EXPECT_EQ(report.NextLines, 25);
  EXPECT_EQ(report.DroppedCells, 0u);
}

// Every character (those below 32 can only go through runs), every
// attribute, and runs of each length where literals and runs trade places.
TEST(CrunchScreen, AnyPictureDecodesBackExactly) {
  CellBuffer art({80, 25});
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      const int i = y * 80 + x;
      art.At(x, y) = {static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>((i / 3) % 256)};
    }
  }
  for (int x = 0; x < 80; ++x) art.At(x, 20) = {24, 0x1E};  // a whole row of one code
  // Runs of 1 to 9 letters on row 21 and of 1 to 9 spaces on row 22, each after a bar.
  for (int row = 21, x = 0; row <= 22; ++row, x = 0) {
    for (int run = 1; run <= 9; ++run) {
      art.At(x++, row) = {'|', 0x07};
      for (int k = 0; k < run; ++k) art.At(x++, row) = {static_cast<std::uint8_t>(row == 21 ? 'r' : ' '), 0x07};
    }
  }

  const std::vector<std::uint8_t> bytes = CrunchScreen(art);
  DecodeReport report;
  ExpectSameCells(Decode(bytes, &report), art);
  EXPECT_EQ(report.NextLines, 25);
  EXPECT_EQ(bytes.back(), crunch::kNextLine);
}

struct RowCase {
  const char* Name;
  std::vector<Cell> Row;  // the start of row 0; the rest is spaces in the last cell's attribute
  std::vector<std::uint8_t> Expected;  // the bytes up to row 0's next-line code
};

class FirstRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(FirstRow, EncodesAsShortAsTheFormatAllows) {
  const RowCase& c = GetParam();
  CellBuffer art({80, 25});
  art.Fill({' ', c.Row.back().Attr});
  for (std::size_t x = 0; x < c.Row.size(); ++x) art.At(static_cast<int>(x), 0) = c.Row[x];

  const std::vector<std::uint8_t> bytes = CrunchScreen(art);
  const auto end = std::ranges::find(bytes, crunch::kNextLine);
  ASSERT_NE(end, bytes.end());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), end + 1), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    CrunchScreen, FirstRow,
    ::testing::ValuesIn(std::vector<RowCase>{
        {"SpacesInAttributeZero", {{' ', 0}}, {25, 79, 24}},
        {"AttributeBeforeItsFirstCell", {{'x', 0x1E}}, {14, 17, 'x', 25, 78, 24}},
        {"BlinkByItsToggle", {{' ', 0x80}}, {27, 25, 79, 24}},
        {"TwoSpacesAsLiterals", {{'a', 0}, {' ', 0}, {' ', 0}, {'b', 0}}, {'a', ' ', ' ', 'b', 25, 75, 24}},
        {"ThreeOfACharacterAsLiterals", {{'=', 0}, {'=', 0}, {'=', 0}}, {'=', '=', '=', 25, 76, 24}},
        {"FourOfACharacterAsARun", {{'=', 0}, {'=', 0}, {'=', 0}, {'=', 0}}, {26, 3, '=', 25, 75, 24}},
        {"ControlCharacterThroughARun", {{1, 0}, {' ', 0}}, {26, 0, 1, 25, 78, 24}},
        {"OnlyTheChangedPart", {{'a', 0x17}, {'b', 0x1E}, {'c', 0x4E}}, {7, 17, 'a', 14, 'b', 20, 'c', 25, 76, 24}},
    }),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(PadCrunched, FillsBeforeTheLastNextLine) {
  std::vector<std::uint8_t> data = {'a', 24};
  ASSERT_TRUE(PadCrunched(data, 5));
  EXPECT_EQ(data, (std::vector<std::uint8_t>{'a', 28, 28, 28, 24}));

  EXPECT_FALSE(PadCrunched(data, 4));
  EXPECT_EQ(data.size(), 5u);
}

}  // namespace
