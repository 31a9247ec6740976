// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/terminal_capabilities.h"

#include <gtest/gtest.h>

namespace textscreen {
namespace {

TEST(TerminalCapabilities, ReadsTheNamedDescription) {
  TerminalCapabilities xterm;
  ASSERT_TRUE(TerminalCapabilities::FromTerminfoEntry("xterm-256color", xterm));
  EXPECT_EQ(xterm.Cup, "\033[%i%p1%d;%p2%dH");
  EXPECT_EQ(xterm.Sgr0, "\033(B\033[m");
  EXPECT_EQ(xterm.Smacs, "\033(0");
  EXPECT_EQ(xterm.Cvvis, "\033[?12;25h");
  EXPECT_FALSE(xterm.Rep.empty());
  EXPECT_TRUE(xterm.Am);
  EXPECT_TRUE(xterm.Xenl);
  EXPECT_EQ(xterm.Colors, 256);

  TerminalCapabilities console;
  ASSERT_TRUE(TerminalCapabilities::FromTerminfoEntry("linux", console));
  EXPECT_EQ(console.Colors, 8);
  EXPECT_EQ(console.Smacs, "\016");
  EXPECT_TRUE(console.Rep.empty());
}

TEST(TerminalCapabilities, UnknownTypeIsRefused) {
  TerminalCapabilities caps;
  EXPECT_FALSE(TerminalCapabilities::FromTerminfoEntry("no-such-terminal-type", caps));
}

TEST(TerminalCapabilities, PaddingNeverReachesTheTerminal) {
  TerminalCapabilities vt100;
  ASSERT_TRUE(TerminalCapabilities::FromTerminfoEntry("vt100", vt100));
  EXPECT_EQ(vt100.Cup, "\033[%i%p1%d;%p2%dH");
  EXPECT_EQ(vt100.Sgr0, "\033[m\017");
  struct Case {
    const char* In;
    const char* Out;
  };
  for (Case c : {Case{"\033[H$<50>", "\033[H"}, {"$<2*/>\033[1m", "\033[1m"}, {"a$b", "a$b"}, {"$<5", "$<5"}})
    EXPECT_EQ(WithoutPadding(c.In), c.Out) << c.In;
}

TEST(TerminalCapabilities, ParametersAreFilledIn) {
  EXPECT_EQ(ExpandCapability("\033[%i%p1%d;%p2%dH", 4, 11), "\033[5;12H");
  EXPECT_EQ(ExpandCapability("%p1%c\033[%p2%{1}%-%db", 'x', 5), "x\033[4b");
  EXPECT_EQ(ExpandCapability("", 1), "");
}

}  // namespace
}  // namespace textscreen
