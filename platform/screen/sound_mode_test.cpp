// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/sound_mode.h"

#include <gtest/gtest.h>

namespace textscreen {
namespace {

TEST(ChooseSoundMode, AnExplicitChoiceWinsElseTheSessionDecides) {
  struct Case {
    std::optional<std::string> Choice;
    bool Remote;
    SoundMode Expected;
  };
  for (const Case& c : {
           Case{std::nullopt, false, SoundMode::Speaker},
           Case{std::nullopt, true, SoundMode::Bell},
           Case{"speaker", true, SoundMode::Speaker},
           Case{"BELL", false, SoundMode::Bell},
           Case{"off", false, SoundMode::Off},
           Case{"off", true, SoundMode::Off},
           Case{"loud", true, SoundMode::Bell},  // not a choice: as if unset
           Case{"", false, SoundMode::Speaker},
       })
    EXPECT_EQ(ChooseSoundMode(c.Choice, c.Remote), c.Expected) << c.Choice.value_or("(unset)") << " " << c.Remote;
}

TEST(RemoteSession, AnySshVariableMeansRemote) {
  for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"}) unsetenv(name);
  EXPECT_FALSE(RemoteSession());
  for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"}) {
    setenv(name, "10.0.0.1 5000 10.0.0.2 22", 1);
    EXPECT_TRUE(RemoteSession()) << name;
    unsetenv(name);
  }
}

}  // namespace
}  // namespace textscreen
