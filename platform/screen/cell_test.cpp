// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/cell.h"

#include <gtest/gtest.h>

namespace textscreen {
namespace {

TEST(CellBuffer, ResizeKeepsWhatFits) {
  CellBuffer b({4, 3});
  b.Fill({'.', 0x07});
  b.At(3, 2) = {'X', 0x1F};
  b.At(1, 1) = {'Y', 0x2E};
  b.Resize({2, 2});
  EXPECT_EQ(b.At(1, 1), (Cell{'Y', 0x2E}));
  b.Resize({4, 3});
  EXPECT_EQ(b.At(1, 1), (Cell{'Y', 0x2E}));
  EXPECT_EQ(b.At(3, 2), Cell{});  // was cut off: comes back blank
  EXPECT_TRUE(b.Contains(3, 2));
  EXPECT_FALSE(b.Contains(4, 0));
  EXPECT_FALSE(b.Contains(0, -1));
}

TEST(Attributes, Fields) {
  EXPECT_EQ(ForegroundOf(0x9E), 0xE);
  EXPECT_EQ(BackgroundOf(0x9E), 1);
  EXPECT_TRUE(BlinksIn(0x9E));
  EXPECT_FALSE(BlinksIn(0x1E));
}

}  // namespace
}  // namespace textscreen
