// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/terminal_style.h"

#include <gtest/gtest.h>

#include <set>

namespace textscreen {
namespace {

TEST(TerminalStyle, SixteenColoursMapPcOrderToAnsiOrder) {
  TerminalStyle s = StyleFor(0x1E, ColorDepth::Sixteen);  // yellow on blue
  EXPECT_EQ(s.Foreground, 11);
  EXPECT_EQ(s.Background, 4);
  EXPECT_FALSE(s.Bold);
  EXPECT_EQ(StyleFor(0x4C, ColorDepth::Sixteen).Foreground, 9);  // light red
  EXPECT_EQ(StyleFor(0x4C, ColorDepth::Sixteen).Background, 1);  // red
  EXPECT_TRUE(StyleFor(0x87, ColorDepth::Sixteen).Blink);
}

TEST(TerminalStyle, EightColoursUseBoldForBright) {
  TerminalStyle s = StyleFor(0x1E, ColorDepth::Eight);
  EXPECT_EQ(s.Foreground, 3);
  EXPECT_TRUE(s.Bold);
  EXPECT_EQ(s.Background, 4);
  TerminalStyle grey = StyleFor(0x78, ColorDepth::Eight);  // dark grey on light grey
  EXPECT_EQ(grey.Foreground, 0);
  EXPECT_TRUE(grey.Bold);
}

TEST(TerminalStyle, DarkGreyOnBlackStaysVisibleWithEightColours) {
  TerminalStyle s = StyleFor(0x08, ColorDepth::Eight);
  EXPECT_NE(s.Foreground, s.Background);
  EXPECT_FALSE(s.Invisible);
}

TEST(TerminalStyle, MonochromeLikeTheAdapter) {
  struct Case {
    std::uint8_t Attr;
    bool Bold, Underline, Reverse, Invisible, Blink;
  };
  for (Case c : {Case{0x07, false, false, false, false, false}, {0x0F, true, false, false, false, false},
                 {0x01, false, true, false, false, false}, {0x09, true, true, false, false, false},
                 {0x70, false, false, true, false, false}, {0x00, false, false, false, true, false},
                 {0x87, false, false, false, false, true}, {0x1F, true, false, false, false, false}}) {
    TerminalStyle s = StyleFor(c.Attr, ColorDepth::None);
    EXPECT_EQ(s.Bold, c.Bold) << int{c.Attr};
    EXPECT_EQ(s.Underline, c.Underline) << int{c.Attr};
    EXPECT_EQ(s.Reverse, c.Reverse) << int{c.Attr};
    EXPECT_EQ(s.Invisible, c.Invisible) << int{c.Attr};
    EXPECT_EQ(s.Blink, c.Blink) << int{c.Attr};
    EXPECT_EQ(s.Foreground, -1);
  }
}

TEST(TerminalStyle, PairsAreDistinctAndInRange) {
  for (ColorDepth depth : {ColorDepth::Eight, ColorDepth::Sixteen}) {
    std::set<std::pair<int, int>> colours;
    std::set<int> pairs;
    for (int a = 0; a < 128; ++a) {
      TerminalStyle s = StyleFor(static_cast<std::uint8_t>(a), depth);
      int pair = PairFor(s, depth);
      EXPECT_GE(pair, 0);
      EXPECT_LT(pair, PairsNeeded(depth));
      if (colours.insert({s.Foreground, s.Background}).second) {
        EXPECT_TRUE(pairs.insert(pair).second) << a;
      }
    }
  }
  TerminalStyle whiteOnBlack = StyleFor(0x07, ColorDepth::Eight);
  EXPECT_EQ(PairFor(whiteOnBlack, ColorDepth::Eight), 0);
}

}  // namespace
}  // namespace textscreen
