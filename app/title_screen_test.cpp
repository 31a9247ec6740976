// SPDX-License-Identifier: BSD-2-Clause
#include "app/title_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "screenart/crunched_screen.h"
#include "app/title_image.h"
#include "platform/screen/headless_screen.h"
#include "platform/screen/keys.h"

namespace {

using textscreen::HeadlessScreen;
using textscreen::KeyStroke;
using textscreen::VideoMode;

constexpr std::string_view kPrompt = "(Press any key to continue)";

// The title's 80x25 cells, decoded on their own.
TextMemory DecodedTitle() {
  TextMemory memory;
  UncrunchScreen(TitleImage, memory.Bytes(TextSegment::Colour), kTitleImageLength);
  return memory;
}

void ExpectTitleShown(const HeadlessScreen& screen) {
  const TextMemory title = DecodedTitle();
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) ASSERT_EQ(screen.Shown().At(x, y), title.CellAt(TextSegment::Colour, x, y)) << x << "," << y;
  }
}

TEST(ShowTitleScreen, ShowsThePictureWithTheCursorAfterTheThirdLine) {
  HeadlessScreen screen;
  screen.PushKey('a');
  ShowTitleScreen(screen);

  ExpectTitleShown(screen);
  EXPECT_NE(screen.RowText(12).find(kPrompt), std::string::npos) << screen.RowText(12);
  EXPECT_EQ(screen.ShownCursor(), (textscreen::CursorState{{37, 8}, true, false}));
  // The cursor stands on the pictured screen, just after the line's last letter.
  const std::string row = screen.RowBytes(8);
  EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(row[36]))) << row;
  EXPECT_EQ(row[37], ' ');
  EXPECT_EQ(textscreen::BackgroundOf(screen.AttrAt(37, 8)), textscreen::BackgroundOf(screen.AttrAt(36, 8)));
}

TEST(ShowTitleScreen, LeavesCellsBeyondTheTopLeft80By25Alone) {
  HeadlessScreen screen({100, 30});
  screen.Cells().Fill({'z', 0x2A});
  screen.PushKey('a');
  ShowTitleScreen(screen);

  ExpectTitleShown(screen);
  EXPECT_EQ(screen.RowBytes(27), std::string(100, 'z'));
  EXPECT_EQ(screen.RowBytes(3).substr(80), std::string(20, 'z'));
  EXPECT_EQ(screen.AttrAt(99, 29), 0x2A);
}

TEST(ShowTitleScreen, At24RowsLeavesOutTheBlankTopRowAndKeepsTheNotice) {
  const TextMemory title = DecodedTitle();
  for (int x = 0; x < 80; ++x) ASSERT_EQ(title.CellAt(TextSegment::Colour, x, 0).Char, ' ') << "the top row is blank";
  HeadlessScreen screen({80, 24});
  screen.PushKey('a');
  ShowTitleScreen(screen);

  // Row 2 of the picture on row 1 of the display ... row 25 on row 24.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(screen.Shown().At(x, y), title.CellAt(TextSegment::Colour, x, y + 1)) << x << "," << y;
  EXPECT_NE(screen.RowText(23).find("All rights reserved."), std::string::npos) << screen.RowText(23);
  EXPECT_NE(screen.RowText(11).find(kPrompt), std::string::npos) << screen.RowText(11);
  EXPECT_EQ(screen.ShownCursor().Where, (textscreen::Point{kTitleCursor.X, kTitleCursor.Y - 1}));
}

TEST(ShowTitleScreen, MovesBackDownWhenTheDisplayGrowsTo25Rows) {
  HeadlessScreen screen({80, 24});
  screen.PushResize({80, 25});
  screen.PushKey('a');
  ShowTitleScreen(screen);
  ExpectTitleShown(screen);
  EXPECT_EQ(screen.ShownCursor().Where, kTitleCursor);
}

struct ModeCase {
  VideoMode Mode;
  TextSegment Written;
  TextSegment Untouched;
};

class TitleMemory : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TitleMemory, IsTheVideoModesPage) {
  HeadlessScreen screen(HeadlessScreen::kMinimumSize, GetParam().Mode);
  TextMemory memory;
  screen.PushKey('a');
  ShowTitleScreen(screen, memory);

  const TextMemory title = DecodedTitle();
  EXPECT_TRUE(std::ranges::equal(memory.Bytes(GetParam().Written), title.Bytes(TextSegment::Colour)));
  EXPECT_TRUE(std::ranges::all_of(memory.Bytes(GetParam().Untouched), [](std::uint8_t b) { return b == 0; }));
  ExpectTitleShown(screen);
}

INSTANTIATE_TEST_SUITE_P(Modes, TitleMemory,
                         ::testing::Values(ModeCase{VideoMode::Monochrome, TextSegment::Monochrome, TextSegment::Colour},
                                           ModeCase{VideoMode::Color, TextSegment::Colour, TextSegment::Monochrome},
                                           ModeCase{VideoMode::BlackWhite, TextSegment::Colour, TextSegment::Monochrome}));

class DismissingKey : public ::testing::TestWithParam<KeyStroke> {};

TEST_P(DismissingKey, IsTakenAndNoMore) {
  HeadlessScreen screen;
  screen.PushKey(GetParam().Code, GetParam().Shift);
  screen.PushKey('n');
  EXPECT_EQ(ShowTitleScreen(screen), GetParam());
  EXPECT_EQ(screen.PendingInput(), 1u) << "the next key stays for the application";
}

INSTANTIATE_TEST_SUITE_P(Keys, DismissingKey,
                         ::testing::Values(KeyStroke{kbF1, 0}, KeyStroke{kbAltX, kbAltShift}, KeyStroke{kbEsc, 0},
                                           KeyStroke{'q', 0}));

TEST(ShowTitleScreen, WaitsThroughMouseInput) {
  HeadlessScreen screen;
  screen.PushClick({10, 3});
  screen.PushMouse(textscreen::InputType::MouseWheel, {60, 12}, 0);
  screen.PushClick({60, 12}, true);
  screen.PushKey('k');
  EXPECT_EQ(ShowTitleScreen(screen), (KeyStroke{'k', 0}));
  EXPECT_EQ(screen.PendingInput(), 0u);
}

TEST(ShowTitleScreen, DrawsItselfAgainAfterAResize) {
  HeadlessScreen screen;
  // Shrinking loses the picture's right and bottom; growing brings blanks.
  screen.PushResize({60, 20});
  screen.PushResize({90, 30});
  screen.PushKey('a');
  ShowTitleScreen(screen);

  ASSERT_EQ(screen.Shown().GetSize(), (textscreen::Size{90, 30}));
  ExpectTitleShown(screen);
  EXPECT_EQ(screen.ShownCursor().Where, kTitleCursor);
}

}  // namespace
