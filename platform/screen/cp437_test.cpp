// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

namespace textscreen {
namespace {

TEST(Cp437, ControlCodesShowAsPictures) {
  const char32_t expected[32] = {U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙',
                                 U'♂', U'♀', U'♪', U'♫', U'☼', U'►', U'◄', U'↕', U'‼', U'¶', U'§',
                                 U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};
  for (int c = 0; c < 32; ++c) EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c)), expected[c]) << c;
  EXPECT_EQ(Cp437ToUnicode(127), U'⌂');
}

TEST(Cp437, SamplesOfTheUpperHalf) {
  struct Case {
    std::uint8_t Code;
    char32_t Glyph;
  };
  for (Case c : {Case{0x80, U'Ç'}, {0x9B, U'¢'}, {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'}, {0xC9, U'╔'},
                 {0xCD, U'═'}, {0xDB, U'█'}, {0xE1, U'ß'}, {0xE6, U'µ'}, {0xF0, U'≡'}, {0xFE, U'■'},
                 {0xFF, U'\u00A0'}})
    EXPECT_EQ(Cp437ToUnicode(c.Code), c.Glyph) << int{c.Code};
}

TEST(Cp437, NoGlyphIsAControlCodeAndAllAreDistinct) {
  std::set<char32_t> seen;
  for (int c = 1; c < 256; ++c) {
    char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(c));
    EXPECT_FALSE(u < 0x20 || (u >= 0x7F && u < 0xA0)) << c;
    EXPECT_TRUE(seen.insert(u).second) << "duplicate glyph for " << c;
  }
}

TEST(Cp437, EveryGlyphIsOneColumnWide) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int c = 0; c < 256; ++c)
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(c)))), 1) << c;
  std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437, UnicodeMapsBack) {
  for (int c = 1; c < 256; ++c)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(c))), c) << c;
  EXPECT_EQ(UnicodeToCp437(U' '), 0x20);
  EXPECT_EQ(UnicodeToCp437(U'β'), 0xE1);
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\x07'), std::nullopt);
}

TEST(Cp437, AsciiLookAlikesArePrintable) {
  for (int c = 0; c < 256; ++c) {
    char a = AsciiLookAlike(static_cast<std::uint8_t>(c));
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << c;
  }
  EXPECT_EQ(AsciiLookAlike('A'), 'A');
  EXPECT_EQ(AsciiLookAlike(0x82), 'e');   // é
  EXPECT_EQ(AsciiLookAlike(0xB3), '|');   // │
  EXPECT_EQ(AsciiLookAlike(0xBA), '|');   // ║
  EXPECT_EQ(AsciiLookAlike(0xC4), '-');   // ─
  EXPECT_EQ(AsciiLookAlike(0xCD), '=');   // ═
  EXPECT_EQ(AsciiLookAlike(0xC9), '+');   // ╔
  EXPECT_EQ(AsciiLookAlike(0xDB), '#');   // █
}

TEST(Cp437, BoxDrawingBecomesLineArt) {
  struct Case {
    std::uint8_t Code;
    LineArt Art;
  };
  for (Case c : {Case{0xB3, LineArt::VLine}, {0xBA, LineArt::VLine}, {0xC4, LineArt::HLine}, {0xCD, LineArt::HLine},
                 {0xDA, LineArt::ULCorner}, {0xC9, LineArt::ULCorner}, {0xBF, LineArt::URCorner},
                 {0xBB, LineArt::URCorner}, {0xC0, LineArt::LLCorner}, {0xC8, LineArt::LLCorner},
                 {0xD9, LineArt::LRCorner}, {0xBC, LineArt::LRCorner}, {0xC3, LineArt::LTee},
                 {0xCC, LineArt::LTee}, {0xB4, LineArt::RTee}, {0xB9, LineArt::RTee}, {0xC2, LineArt::TTee},
                 {0xCB, LineArt::TTee}, {0xC1, LineArt::BTee}, {0xCA, LineArt::BTee}, {0xC5, LineArt::Plus},
                 {0xCE, LineArt::Plus}, {0xB1, LineArt::Checkerboard}, {0xDB, LineArt::Block},
                 {'A', LineArt::None}})
    EXPECT_EQ(LineArtFor(c.Code), c.Art) << int{c.Code};
}

TEST(Utf8, EncodesAllLengths) {
  char buf[4];
  for (auto [u, expected] : {std::pair<char32_t, std::string>{U'A', "A"}, {U'é', "\xC3\xA9"},
                             {U'═', "\xE2\x95\x90"}, {U'\U0001F600', "\xF0\x9F\x98\x80"}}) {
    int n = 0;
    AppendUtf8(u, buf, n);
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)), expected);
  }
}

}  // namespace
}  // namespace textscreen
