// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/system_speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace textscreen {
namespace {

// A speaker writing to a pipe instead of a terminal: what reaches the pipe
// is what the person would hear.
class SpeakerOnAPipe : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe2(fds_, O_NONBLOCK), 0); }
  void TearDown() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  std::string Written() {
    char buffer[64];
    ssize_t n = read(fds_[0], buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }
  void PlayAnEvent(SystemSpeaker& speaker) {
    speaker.Sound(200);  // a click: no attention
    speaker.Delay(1);
    speaker.NoSound();
    speaker.Attention();  // a wrong answer
    speaker.Sound(262);
    speaker.Delay(1);
    speaker.NoSound();
  }
  os::ManualClock clock_;
  int fds_[2] = {-1, -1};
};

TEST_F(SpeakerOnAPipe, BellModeRingsOnceForAnEventAndNeverForTones) {
  SystemSpeaker speaker(clock_, fds_[1]);
  speaker.SetMode(SoundMode::Bell);
  PlayAnEvent(speaker);
  EXPECT_EQ(Written(), "\a");
}

TEST_F(SpeakerOnAPipe, OffModeWritesNothing) {
  SystemSpeaker speaker(clock_, fds_[1]);
  speaker.SetMode(SoundMode::Off);
  PlayAnEvent(speaker);
  EXPECT_EQ(Written(), "");
}

}  // namespace
}  // namespace textscreen
