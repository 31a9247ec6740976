// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/headless_screen.h"

#include <gtest/gtest.h>

#include "platform/screen/keys.h"

namespace textscreen {
namespace {

TEST(HeadlessScreen, ShowsOnlyWhatWasFlushed) {
  HeadlessScreen s;
  EXPECT_EQ(s.GetSize(), (Size{80, 25}));
  s.Cells().At(0, 0) = {0xC9, 0x1F};
  s.Cells().At(1, 0) = {0x01, 0x1F};
  EXPECT_EQ(s.RowBytes(0)[0], ' ');
  s.SetCursor({{5, 6}, true, false});
  s.Flush();
  EXPECT_EQ(s.RowText(0).substr(0, 6), "╔☺");
  EXPECT_EQ(static_cast<unsigned char>(s.RowBytes(0)[0]), 0xC9);
  EXPECT_EQ(s.AttrAt(1, 0), 0x1F);
  EXPECT_EQ(s.ShownCursor(), (CursorState{{5, 6}, true, false}));
  EXPECT_EQ(s.FlushCount(), 1);
}

TEST(HeadlessScreen, ScriptedInputComesInOrderThenTimeouts) {
  HeadlessScreen s;
  s.PushKey(kbF1);
  s.PushText("aé\r\t€");
  s.PushClick({3, 4}, true);
  EXPECT_EQ(s.WaitForInput(-1).Key.Code, kbF1);
  EXPECT_EQ(s.WaitForInput(-1).Key.Code, 0x1E61);
  EXPECT_EQ(s.WaitForInput(-1).Key.Code, 0x0082);
  EXPECT_EQ(s.WaitForInput(-1).Key.Code, kbEnter);
  EXPECT_EQ(s.WaitForInput(-1).Key.Code, kbTab);  // and the euro sign is dropped
  InputEvent down = s.WaitForInput(-1);
  EXPECT_EQ(down.Type, InputType::MouseDown);
  EXPECT_TRUE(down.DoubleClick);
  EXPECT_EQ(down.Where, (Point{3, 4}));
  EXPECT_EQ(s.WaitForInput(-1).Type, InputType::MouseUp);
  EXPECT_EQ(s.Clock().MonotonicMs(), 0);
  EXPECT_EQ(s.WaitForInput(250).Type, InputType::Nothing);
  EXPECT_EQ(s.Clock().MonotonicMs(), 250);
}

TEST(HeadlessScreen, ExhaustedHookCanFeedMore) {
  HeadlessScreen s;
  int calls = 0;
  s.OnInputExhausted([&] {
    if (++calls == 1) s.PushKey(kbEsc);
  });
  EXPECT_EQ(s.WaitForInput(100).Key.Code, kbEsc);
  EXPECT_EQ(s.WaitForInput(100).Type, InputType::Nothing);
  EXPECT_EQ(calls, 2);
}

TEST(HeadlessScreen, ResizeTakesEffectWithItsEvent) {
  HeadlessScreen s;
  s.Cells().At(2, 2) = {'k', 0x07};
  s.PushResize({100, 30});
  EXPECT_EQ(s.GetSize(), (Size{80, 25}));
  EXPECT_EQ(s.WaitForInput(-1).Type, InputType::Resize);
  EXPECT_EQ(s.GetSize(), (Size{100, 30}));
  EXPECT_EQ(s.Cells().At(2, 2).Char, 'k');
}

TEST(HeadlessScreen, SpeakerRecordsTonesOnTheClock) {
  HeadlessScreen s;
  Speaker& speaker = s.GetSpeaker();
  speaker.Sound(440);
  speaker.Delay(100);
  speaker.NoSound();
  speaker.Delay(50);
  speaker.Sound(880);
  speaker.Delay(20);
  speaker.Sound(660);  // a new pitch ends the old tone
  speaker.Delay(30);
  speaker.NoSound();
  speaker.NoSound();
  EXPECT_EQ(s.Recorder().Tones(), (std::vector<Tone>{{440, 0, 100}, {880, 150, 20}, {660, 170, 30}}));
  EXPECT_EQ(s.Clock().MonotonicMs(), 200);
}

TEST(HeadlessScreen, ClockTimeOfDayIsSettable) {
  HeadlessScreen s;
  s.Clock().SetTimeOfDay({9, 5, 30, 0});
  s.WaitForInput(1000);
  EXPECT_EQ(s.GetClock().Now(), (os::TimeOfDay{9, 5, 31, 0}));
}

TEST(HeadlessScreen, VideoModeAsGiven) {
  EXPECT_EQ(HeadlessScreen().GetVideoMode(), VideoMode::Color);
  EXPECT_EQ(HeadlessScreen({80, 25}, VideoMode::Monochrome).GetVideoMode(), VideoMode::Monochrome);
}

}  // namespace
}  // namespace textscreen
