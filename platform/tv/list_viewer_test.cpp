// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/list_viewer.h"

#include <cstdio>

#include "platform/tv/controls_test_support.h"
#include "platform/tv/scroll_bar.h"

namespace {

using textscreen::InputType;

class NumberedList : public TListViewer {
 public:
  using TListViewer::TListViewer;
  std::string GetText(int item, int) override {
    char text[16];
    std::snprintf(text, sizeof text, "Item %02d", item);
    return text;
  }
};

// A one-column list of 30 items, five rows high, with its scroll bar, and
// a two-column list of the same size beside it.
class ListViewerTest : public DialogTest {
 protected:
  ListViewerTest() {
    holder = new FocusHolder(TRect(1, 1, 2, 2));
    dialog->Insert(holder);
    bar = new TScrollBar(TRect(22, 2, 23, 7));
    dialog->Insert(bar);
    list = new NumberedList(TRect(2, 2, 22, 7), 1, nullptr, bar);
    list->SetRange(30);
    dialog->Insert(list);
    columns = new NumberedList(TRect(30, 2, 50, 7), 2, nullptr, nullptr);
    columns->SetRange(30);
    dialog->Insert(columns);
  }
  void Show(TView* focus) {
    ShowDialog();
    focus->Select();
    Paint();
    log->Seen.clear();
  }
  textscreen::Point Row(const TView* v, int y, int x = 3) const { return At(v, x, y); }

  FocusHolder* holder;
  TScrollBar* bar;
  NumberedList* list;
  NumberedList* columns;
};

TEST_F(ListViewerTest, DrawsTheFocusBarTextAndDivider) {
  Show(list);
  EXPECT_EQ(ViewRow(list, 0), " Item 00            ");
  EXPECT_EQ(ViewAttr(list, 0, 0), 0x2F);  // focused, in the active list
  EXPECT_EQ(ViewAttr(list, 1, 1), 0x30);  // normal
  EXPECT_EQ(ViewRow(columns, 2), " Item 02  \xB3 Item 07 ");
  EXPECT_EQ(ViewAttr(columns, 10, 2), 0x31);  // divider

  holder->Select();  // the list keeps its focused item, in the selected colour
  Paint();
  EXPECT_EQ(ViewAttr(list, 1, 0), 0x3E);
  EXPECT_EQ(ViewAttr(list, 1, 1), 0x30);
}

TEST_F(ListViewerTest, EmptyListSaysSo) {
  list->SetRange(0);
  Show(list);
  EXPECT_EQ(ViewRow(list, 0).substr(0, 8), " <empty>");
}

TEST_F(ListViewerTest, TextIsClippedToTheColumn) {
  struct LongList : TListViewer {
    using TListViewer::TListViewer;
    std::string GetText(int, int) override { return "abcdefghijklmnopqrstuvwxyz"; }
  };
  auto* wide = new LongList(TRect(2, 10, 12, 12), 1, nullptr, nullptr);
  wide->SetRange(2);
  dialog->Insert(wide);
  Show(holder);
  EXPECT_EQ(ViewRow(wide, 1), " abcdefghi");
}

struct KeyCase {
  const char* name;
  int cols;
  int start;
  std::uint16_t key;
  int focused;
  int top;
};

class ListViewerKeyTest : public ListViewerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListViewerKeyTest, MovesTheFocus) {
  const KeyCase& c = GetParam();
  NumberedList* target = c.cols == 1 ? list : columns;
  target->FocusItem(c.start);
  Show(target);
  Press(c.key);
  RunScript();
  EXPECT_EQ(target->Focused, c.focused);
  EXPECT_EQ(target->TopItem, c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ListViewerKeyTest,
    ::testing::Values(KeyCase{"Down", 1, 0, kbDown, 1, 0}, KeyCase{"UpAtTheTop", 1, 0, kbUp, 0, 0},
                      KeyCase{"Up", 1, 3, kbUp, 2, 0}, KeyCase{"DownAtTheEnd", 1, 29, kbDown, 29, 25},
                      KeyCase{"DownScrollsAtTheBottomRow", 1, 4, kbDown, 5, 1},
                      KeyCase{"PgDn", 1, 0, kbPgDn, 5, 1}, KeyCase{"PgUp", 1, 12, kbPgUp, 7, 7},
                      KeyCase{"HomeIsTheTopVisibleItem", 1, 12, kbHome, 8, 8},
                      KeyCase{"EndIsTheLastVisibleItem", 1, 9, kbEnd, 9, 5},
                      KeyCase{"CtrlPgDn", 1, 3, kbCtrlPgDn, 29, 25}, KeyCase{"CtrlPgUp", 1, 29, kbCtrlPgUp, 0, 0},
                      KeyCase{"RightInOneColumnDoesNothing", 1, 3, kbRight, 3, 0},
                      KeyCase{"RightGoesToTheNextColumn", 2, 1, kbRight, 6, 0},
                      KeyCase{"LeftGoesBack", 2, 6, kbLeft, 1, 0}, KeyCase{"LeftStopsAtTheFirst", 2, 1, kbLeft, 0, 0},
                      KeyCase{"PgDnInColumns", 2, 0, kbPgDn, 10, 5},
                      KeyCase{"EndInColumns", 2, 0, kbEnd, 9, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST_F(ListViewerTest, SpaceSelectsTheFocusedItemAndEnterIsLeftToTheOwner) {
  list->FocusItem(3);
  Show(list);
  Press(kbSpace);
  Press(kbEnter);
  RunScript();
  EXPECT_EQ(log->Count(cmListItemSelected), 1);
  ASSERT_FALSE(log->Seen.empty());
  EXPECT_EQ(log->Seen.front().second, list);
  EXPECT_EQ(list->Focused, 3);
}

TEST_F(ListViewerTest, ClickFocusesTheItemAndTheList) {
  Show(holder);
  screen.PushClick(Row(list, 2));
  screen.PushClick(Row(columns, 1, 14));  // second column
  RunScript();
  EXPECT_EQ(list->Focused, 2);
  EXPECT_EQ(columns->Focused, 6);
  EXPECT_EQ(dialog->Current, columns);
  EXPECT_EQ(log->Count(cmListItemSelected), 0);
}

TEST_F(ListViewerTest, DragMovesTheFocusAndScrollsPastTheEdge) {
  Show(list);
  Mouse(InputType::MouseDown, Row(list, 1));
  Mouse(InputType::MouseMove, Row(list, 3));
  Mouse(InputType::MouseMove, Row(list, 4));
  Mouse(InputType::MouseMove, Row(list, 6));  // below the list
  for (int i = 0; i < 3; ++i) Mouse(InputType::MouseAuto, Row(list, 6));
  Mouse(InputType::MouseUp, Row(list, 6));
  RunScript();
  EXPECT_EQ(list->Focused, 7);
  EXPECT_EQ(list->TopItem, 3);
}

TEST_F(ListViewerTest, DoubleClickSelects) {
  Show(list);
  screen.PushClick(Row(list, 3));
  screen.PushClick(Row(list, 3), true);
  RunScript();
  EXPECT_EQ(list->Focused, 3);
  EXPECT_EQ(log->Count(cmListItemSelected), 1);
}

TEST_F(ListViewerTest, ClickBelowTheLastItemFocusesItButDoesNotSelect) {
  list->SetRange(3);
  Show(list);
  screen.PushClick(Row(list, 4));
  screen.PushClick(Row(list, 4), true);
  RunScript();
  EXPECT_EQ(list->Focused, 2);
  EXPECT_EQ(log->Count(cmListItemSelected), 0);
}

TEST_F(ListViewerTest, ScrollBarFollowsTheFocusAndMovesIt) {
  EXPECT_EQ(bar->Max, 29);
  EXPECT_EQ(bar->PgStep, 4);
  list->FocusItem(7);
  EXPECT_EQ(bar->Value, 7);
  Show(holder);
  screen.PushClick(At(bar, 0, 4));  // the down arrow
  RunScript();
  EXPECT_EQ(list->Focused, 8);
  EXPECT_EQ(list->TopItem, 4);
  EXPECT_EQ(dialog->Current, list);  // pressing its bar selects the list

  Mouse(InputType::MouseDown, At(bar, 0, bar->IndicatorPos()));
  Mouse(InputType::MouseMove, At(bar, 0, 3));
  Mouse(InputType::MouseUp, At(bar, 0, 3));
  RunScript();
  EXPECT_EQ(list->Focused, 29);
}

TEST_F(ListViewerTest, WheelMovesTheFocusThreeItems) {
  Show(list);
  textscreen::InputEvent wheel;
  wheel.Type = InputType::MouseWheel;
  wheel.Where = Row(list, 2);
  wheel.WheelDelta = 1;
  screen.PushEvent(wheel);
  screen.PushEvent(wheel);
  wheel.WheelDelta = -1;
  screen.PushEvent(wheel);
  RunScript();
  EXPECT_EQ(list->Focused, 3);
  EXPECT_EQ(bar->Value, 3);
}

TEST_F(ListViewerTest, ShrinkingTheRangeKeepsTheFocusInside) {
  list->FocusItem(20);
  list->SetRange(10);
  EXPECT_EQ(list->Focused, 9);
  EXPECT_LE(list->TopItem, 9);
  EXPECT_EQ(bar->Max, 9);
  EXPECT_EQ(bar->Value, 9);
}

TEST_F(ListViewerTest, ScrollBarHidesWhileTheDialogIsInactive) {
  Show(list);
  EXPECT_TRUE(bar->GetState(sfVisible));
  TProgram::DeskTop->Insert(new TWindow(TRect(0, 0, 20, 8), "Other", 1));
  EXPECT_FALSE(bar->GetState(sfVisible));
}

}  // namespace
