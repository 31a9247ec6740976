// SPDX-License-Identifier: BSD-2-Clause
#include "screenart/crunched_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint8_t kUntouched = 0xEE;
constexpr std::size_t kGuard = 64;
constexpr std::size_t kPage = 4000;

// Cells [First, First + Count) hold Char in Attr.
struct Span {
  std::size_t First;
  std::size_t Count;
  std::uint8_t Char;
  std::uint8_t Attr;
};

struct DecodeCase {
  const char* Name;
  std::vector<std::uint8_t> Data;
  std::vector<Span> Written;  // in order, later ones over earlier; every other byte stays untouched
  bool Truncated = false;
  std::size_t Dropped = 0;
};

std::vector<std::uint8_t> Repeat(std::uint8_t code, std::size_t n) { return std::vector<std::uint8_t>(n, code); }

std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<DecodeCase>& Cases() {
  static const std::vector<DecodeCase> cases = {
      {"NothingToDecode", {}, {}},
      {"LiteralsInAttributeZero", {' ', 'A', 255}, {{0, 1, ' ', 0}, {1, 1, 'A', 0}, {2, 1, 255, 0}}},
      {"SpaceRunOfCountZeroWritesOneCell", {7, 25, 0}, {{0, 1, ' ', 0x07}}},
      {"CharRunOfCountZeroWritesOneCell", {7, 26, 0, 'x'}, {{0, 1, 'x', 0x07}}},
      {"SpaceRunOf255Writes256Cells", {25, 255, 'e'}, {{0, 256, ' ', 0}, {256, 1, 'e', 0}}},
      {"CharRunOf255Writes256Cells", {26, 255, '#', 'e'}, {{0, 256, '#', 0}, {256, 1, 'e', 0}}},
      {"CharRunWritesCodesAsCharacters", {26, 1, 24, 26, 0, 0}, {{0, 2, 24, 0}, {2, 1, 0, 0}}},
      {"NoOpCodesChangeNothing", {4, 28, 29, 30, 31, 'A'}, {{0, 1, 'A', 0x04}}},
      {"ForegroundKeepsBackgroundAndBlink", {27, 18, 3, 'a', 12, 'b'}, {{0, 1, 'a', 0xA3}, {1, 1, 'b', 0xAC}}},
      {"BackgroundKeepsForegroundAndBlink", {27, 14, 17, 'a', 23, 'b'}, {{0, 1, 'a', 0x9E}, {1, 1, 'b', 0xFE}}},
      {"BlinkToggles", {7, 27, 'a', 27, 'b'}, {{0, 1, 'a', 0x87}, {1, 1, 'b', 0x07}}},
      {"NextLineGoesToTheStartOfTheNextRow", {'a', 'b', 24, 'c', 24, 24, 'd'},
       {{0, 1, 'a', 0}, {1, 1, 'b', 0}, {80, 1, 'c', 0}, {240, 1, 'd', 0}}},
      {"NextLineMovesFromTheRowStartNotTheCursor", Concat(Repeat('w', 90), {24, 'n'}), {{0, 90, 'w', 0}, {80, 1, 'n', 0}}},
      {"EndsInsideASpaceRun", {'a', 25}, {{0, 1, 'a', 0}}, true},
      {"EndsInsideACharRunCount", {'a', 26}, {{0, 1, 'a', 0}}, true},
      {"EndsInsideACharRunCharacter", {'a', 26, 5}, {{0, 1, 'a', 0}}, true},
      {"RunPastTheLastCellIsClipped", Concat(Repeat(24, 24), {26, 255, 'x'}), {{1920, 80, 'x', 0}}, false, 176},
      {"RowPastTheLastIsDropped", Concat(Repeat(24, 25), {'z', 25, 9}), {}, false, 11},
  };
  return cases;
}

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, WritesExactlyItsCells) {
  const DecodeCase& c = GetParam();
  // The page sits between guard bytes, which must stay untouched too.
  std::vector<std::uint8_t> memory(kGuard + kPage + kGuard, kUntouched);
  std::span<std::uint8_t> page(memory.data() + kGuard, kPage);

  const DecodeReport report = DecodeCrunched(c.Data, page);

  std::vector<std::uint8_t> expected(memory.size(), kUntouched);
  for (const Span& s : c.Written) {
    for (std::size_t cell = s.First; cell < s.First + s.Count; ++cell) {
      expected[kGuard + 2 * cell] = s.Char;
      expected[kGuard + 2 * cell + 1] = s.Attr;
    }
  }
  for (std::size_t i = 0; i < memory.size(); ++i) {
    ASSERT_EQ(memory[i], expected[i]) << "byte " << static_cast<long>(i) - static_cast<long>(kGuard) << " of the page";
  }
  EXPECT_EQ(report.Truncated, c.Truncated);
  EXPECT_EQ(report.DroppedCells, c.Dropped);
}

INSTANTIATE_TEST_SUITE_P(Crunched, DecodeTable, ::testing::ValuesIn(Cases()),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST(UncrunchScreen, DecodesOnlyLengthBytes) {
  const std::uint8_t source[] = {'a', 'b', 'c'};
  std::vector<std::uint8_t> page(kPage, kUntouched);

  UncrunchScreen(source, page, 0);
  EXPECT_EQ(page, std::vector<std::uint8_t>(kPage, kUntouched));

  UncrunchScreen(source, page, 2);
  EXPECT_EQ(page[0], 'a');
  EXPECT_EQ(page[2], 'b');
  EXPECT_EQ(page[4], kUntouched);
}

}  // namespace
