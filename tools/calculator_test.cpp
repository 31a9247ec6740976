// SPDX-License-Identifier: BSD-2-Clause
#include "tools/calculator.h"

#include <gtest/gtest.h>

#include "platform/tv/test_app.h"

namespace {

class CalculatorTest : public AppTest {
 protected:
  CalculatorTest() {
    calc = new TDeskCalculator;
    TProgram::DeskTop->Insert(calc);
  }
  // The display, as the screen shows it.
  std::string Display() {
    Paint();
    TPoint at = calc->Readout->MakeGlobal({0, 0});
    return screen.RowBytes(at.Y).substr(static_cast<std::size_t>(at.X), 18);
  }
  // Handles the scripted input (no Esc or Alt-X at the end, which the
  // display would take as keys).
  void Handle() {
    while (screen.PendingInput() > 0) {
      TEvent e;
      app.GetEvent(e);
      app.HandleEvent(e);
    }
  }
  TPoint ButtonCentre(int i) {
    return calc->MakeGlobal({(i % 4) * 5 + 2 + 1, (i / 4) * 2 + 4});
  }
  TDeskCalculator* calc;
};

TEST_F(CalculatorTest, LayoutAndState) {
  EXPECT_EQ(calc->GetBounds(), TRect(52, 7, 76, 22));
  EXPECT_TRUE(CalculatorOpen);
  EXPECT_EQ(calc->Current, calc->Readout);  // the display has the focus
  EXPECT_EQ(Display(), "                0 ");
}

TEST_F(CalculatorTest, KeysReachTheDisplay) {
  screen.PushText("12+30=");
  Handle();
  EXPECT_EQ(Display(), "               42 ");
}

TEST_F(CalculatorTest, ButtonsBroadcastTheirKeyAndNeverTakeTheFocus) {
  for (int i : {12, 19, 13, 18}) screen.PushClick({ButtonCentre(i).X, ButtonCentre(i).Y});  // 1 + 2 =
  Handle();
  EXPECT_EQ(Display(), "                3 ");
  EXPECT_EQ(calc->Current, calc->Readout);
}

TEST_F(CalculatorTest, DestroyingClearsTheOpenFlag) {
  Calculator = calc;
  Destroy(calc);
  EXPECT_FALSE(CalculatorOpen);
  EXPECT_EQ(Calculator, nullptr);
}

}  // namespace
