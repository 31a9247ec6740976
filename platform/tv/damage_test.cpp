// SPDX-License-Identifier: BSD-2-Clause
// Frames that paint only the marked cells: each case changes the tree the
// way the program does and checks the screen against a whole repaint of
// the same state (cells, attributes, cursor), and where it matters that
// what lies outside the marked cells was not drawn at all.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/tv/damage_region.h"
#include "platform/tv/screen_link.h"
#include "platform/tv/test_app.h"
#include "platform/tv/window.h"

namespace {

using textscreen::CellBuffer;
using textscreen::CursorState;

// A line of text that counts how often it is drawn.
class TLabel : public TView {
 public:
  TLabel(const TRect& bounds, std::string text) : TView(bounds), Text(std::move(text)) {}
  void Draw() override {
    ++Draws;
    TDrawBuffer b;
    b.MoveChar(0, ' ', 0x1E, Size.X);
    b.MoveStr(0, Text, 0x1E);
    WriteLine(0, 0, Size.X, Size.Y, b);
  }
  void SetText(std::string text) {
    Text = std::move(text);
    DrawView();
  }
  std::string Text;
  int Draws = 0;
};

class DamageTest : public AppTest {
 protected:
  DamageTest() { Paint(); }

  // What differs between the device's cells and a whole repaint.
  std::string DifferenceFromWholeRepaint() {
    CellBuffer whole = screen.Cells();  // this application leaves the top row to no view
    CursorState cursor;
    app.PaintWholeInto(whole, cursor);
    std::ostringstream out;
    for (int y = 0; y < whole.GetSize().Rows; ++y)
      for (int x = 0; x < whole.GetSize().Columns; ++x)
        if (!(screen.Shown().At(x, y) == whole.At(x, y)))
          out << "(" << x << "," << y << ") shown " << int{screen.Shown().At(x, y).Char} << "/"
              << int{screen.Shown().At(x, y).Attr} << ", whole " << int{whole.At(x, y).Char} << "/"
              << int{whole.At(x, y).Attr} << "\n";
    if (!(screen.ShownCursor() == cursor)) out << "the cursor differs\n";
    return out.str();
  }
  // Paints the next frame and compares it.
  void ExpectWholeRepaintAfterFrame() {
    Paint();
    EXPECT_EQ(DifferenceFromWholeRepaint(), "");
  }
  TWindow* NewWindow(const TRect& r, const char* title) {
    auto* w = new TWindow(r, title, wnNoNumber);
    TProgram::DeskTop->Insert(w);
    return w;
  }
  // Row y as code-page-437 bytes, one a column.
  std::string Line(int y) { return screen.RowBytes(y); }
  std::uint8_t Attr(int x, int y) { return screen.AttrAt(x, y); }
  char Char(int x, int y) { return static_cast<char>(screen.Shown().At(x, y).Char); }
};

TEST(DamageRegion, KeepsOneSpanARowCutToTheScreen) {
  TDamageRegion region;
  region.Reset(80, 25);
  EXPECT_TRUE(region.Empty());
  region.Add({70, 0, 90, 1});  // runs off the right edge
  region.Add({2, 3, 4, 5});
  region.Add({10, 4, 12, 6});  // row 4 now spans 2..12
  EXPECT_EQ(region.Row(0).From, 70);
  EXPECT_EQ(region.Row(0).To, 80);
  EXPECT_EQ(region.Row(4).From, 2);
  EXPECT_EQ(region.Row(4).To, 12);
  EXPECT_GE(region.Row(1).From, region.Row(1).To);
  EXPECT_EQ(region.Bounds(), TRect(2, 0, 80, 6));
  EXPECT_TRUE(region.Intersects({79, 0, 85, 3}));
  EXPECT_FALSE(region.Intersects({0, 1, 80, 3}));  // rows 1 and 2 hold nothing
  EXPECT_FALSE(region.Intersects({20, 3, 30, 6}));  // right of the spans of rows 3 to 5
  EXPECT_TRUE(region.Contains(11, 5));
  EXPECT_FALSE(region.Contains(12, 5));
  region.Clear();
  EXPECT_TRUE(region.Empty());
  EXPECT_FALSE(region.Contains(75, 0));
}

TEST_F(DamageTest, AViewThatChangesIsDrawnAloneAndTheRestStays) {
  auto* left = new TLabel(TRect(0, 0, 20, 1), "left");
  auto* right = new TLabel(TRect(40, 10, 60, 11), "right");
  TProgram::DeskTop->Insert(left);
  TProgram::DeskTop->Insert(right);
  Paint();
  const int leftDraws = left->Draws, rightDraws = right->Draws;
  const int flushes = screen.FlushCount();
  right->SetText("changed");
  Paint();
  EXPECT_EQ(left->Draws, leftDraws);  // outside the marked cells: not drawn at all
  EXPECT_EQ(right->Draws, rightDraws + 1);
  EXPECT_EQ(Line(11).substr(40, 7), "changed");
  EXPECT_EQ(DifferenceFromWholeRepaint(), "");
  Paint();  // nothing marked: no frame
  EXPECT_EQ(screen.FlushCount(), flushes + 1);
}

TEST_F(DamageTest, ACoveredViewThatChangesStaysCovered) {
  TWindow* back = NewWindow(TRect(2, 2, 40, 12), "Back");
  auto* label = new TLabel(TRect(1, 1, 37, 2), "under the front window here");
  back->Insert(label);
  TWindow* front = NewWindow(TRect(20, 1, 60, 10), "Front");
  Paint();
  label->SetText("the text changed under the front window");
  ExpectWholeRepaintAfterFrame();
  // The part left of the front window shows the change; the rest does not.
  EXPECT_EQ(Line(4).substr(3, 16), "the text changed");
  EXPECT_EQ(Char(25, 4), ' ');  // inside the front window
  EXPECT_EQ(Char(20, 4), '\xBA');  // its left border
  front->Hide();
  ExpectWholeRepaintAfterFrame();
  EXPECT_EQ(Line(4).substr(3, 36), "the text changed under the front win");
}

TEST_F(DamageTest, AMovedWindowTakesItsShadowAlong) {
  TWindow* w = NewWindow(TRect(10, 5, 30, 12), "Moving");
  Paint();
  // The shadow: two columns right of the window, a row below it.
  const int oldShadowX = 10 + 20 + 1, oldShadowY = 1 + 12;
  EXPECT_EQ(Attr(oldShadowX, 1 + 8), TView::ShadowAttr);
  EXPECT_EQ(Attr(20, oldShadowY), TView::ShadowAttr);
  const std::uint8_t desk = Attr(70, 20);
  w->MoveTo(40, 2);
  ExpectWholeRepaintAfterFrame();
  EXPECT_EQ(Attr(oldShadowX, 1 + 8), desk);
  EXPECT_EQ(Attr(20, oldShadowY), desk);
  EXPECT_EQ(Char(20, oldShadowY), '\xB0');
  EXPECT_EQ(Attr(40 + 20 + 1, 1 + 2 + 3), TView::ShadowAttr);  // beside the new place
  w->GrowTo(30, 9);
  ExpectWholeRepaintAfterFrame();
  w->SetState(sfShadow, false);
  ExpectWholeRepaintAfterFrame();
  EXPECT_EQ(Attr(40 + 30 + 1, 1 + 2 + 3), desk);
}

TEST_F(DamageTest, AHiddenViewUncoversWhatLiesBelowAndComesBack) {
  TWindow* back = NewWindow(TRect(0, 0, 50, 15), "Back");
  auto* label = new TLabel(TRect(1, 1, 49, 2), "back window text");
  back->Insert(label);
  TWindow* front = NewWindow(TRect(5, 0, 45, 10), "Front");
  ExpectWholeRepaintAfterFrame();
  front->Hide();
  ExpectWholeRepaintAfterFrame();
  EXPECT_EQ(Line(2).substr(1, 16), "back window text");
  label->SetText("changed while uncovered");
  ExpectWholeRepaintAfterFrame();
  front->Show();
  ExpectWholeRepaintAfterFrame();
  EXPECT_EQ(Line(2).substr(1, 4), "chan");  // left of the front window
  back->PutInFrontOf(front);
  ExpectWholeRepaintAfterFrame();
  EXPECT_EQ(Line(2).substr(1, 23), "changed while uncovered");
  Destroy(back);
  ExpectWholeRepaintAfterFrame();
}

TEST_F(DamageTest, TheCursorShowsOnlyWhileItsViewIsUncoveredThere) {
  TWindow* w = NewWindow(TRect(0, 0, 40, 10), "Typing");
  auto* field = new TLabel(TRect(1, 1, 39, 2), "field");
  field->Options |= ofSelectable;
  w->Insert(field);
  field->Select();
  field->SetCursor(3, 0);
  field->ShowCursor();
  ExpectWholeRepaintAfterFrame();
  ASSERT_TRUE(screen.ShownCursor().Visible);
  EXPECT_EQ(screen.ShownCursor().Where.X, 4);
  EXPECT_EQ(screen.ShownCursor().Where.Y, 2);
  // A view laid over the cursor's cell, not selected: the cursor hides.
  auto* cover = new TLabel(TRect(2, 2, 10, 3), "cover");
  TProgram::Application->Insert(cover);
  ExpectWholeRepaintAfterFrame();
  EXPECT_FALSE(screen.ShownCursor().Visible);
  cover->MoveTo(20, 2);
  ExpectWholeRepaintAfterFrame();
  EXPECT_TRUE(screen.ShownCursor().Visible);
  field->BlockCursor();
  ExpectWholeRepaintAfterFrame();
  EXPECT_TRUE(screen.ShownCursor().Block);
  cover->MoveTo(2, 2);
  ExpectWholeRepaintAfterFrame();
  Destroy(cover);
  ExpectWholeRepaintAfterFrame();
  EXPECT_TRUE(screen.ShownCursor().Visible);
  field->SetCursor(6, 0);
  ExpectWholeRepaintAfterFrame();
  EXPECT_EQ(screen.ShownCursor().Where.X, 7);
}

TEST_F(DamageTest, ViewsOutsideTheTreeMarkNothingAndInsertingOneShowsIt) {
  auto* dialog = new TDialog(TRect(10, 3, 50, 13), "Later");
  auto* label = new TLabel(TRect(2, 2, 30, 3), "inside");
  dialog->Insert(label);
  label->SetText("still outside");
  EXPECT_TRUE(TScreen::Damaged().Empty());
  TProgram::DeskTop->Insert(dialog);
  ExpectWholeRepaintAfterFrame();
  EXPECT_EQ(Line(6).substr(12, 13), "still outside");
  TProgram::DeskTop->Delete(dialog);
  ExpectWholeRepaintAfterFrame();
  label->SetText("gone");
  EXPECT_TRUE(TScreen::Damaged().Empty());
  Destroy(dialog);
  ExpectWholeRepaintAfterFrame();
}

TEST_F(DamageTest, ANewScreenSizeAndAWriteOutsideDrawArePaintedWhole) {
  NewWindow(TRect(5, 3, 45, 15), "Window");
  Paint();
  screen.PushResize({100, 30});
  TEvent e;
  app.GetEvent(e);
  ExpectWholeRepaintAfterFrame();
  EXPECT_EQ(screen.Shown().GetSize().Columns, 100);
  // A view that writes outside its Draw is marked and drawn again.
  auto* label = new TLabel(TRect(60, 20, 80, 21), "label");
  TProgram::DeskTop->Insert(label);
  Paint();
  label->WriteStr(0, 0, "direct", 1);
  ExpectWholeRepaintAfterFrame();
  EXPECT_EQ(Line(21).substr(60, 5), "label");
}

TEST_F(DamageTest, TheStatusLineGreysACommandBeforeTheIdlePassTellsTheViews) {
  TCommandSet saved;
  TView::GetCommands(saved);
  const std::uint8_t enabled = Attr(2, 24);
  TView::DisableCommand(cmQuit);  // "Alt-X Exit"
  ExpectWholeRepaintAfterFrame();  // no idle pass between
  EXPECT_NE(Attr(2, 24), enabled);
  TView::SetCommands(saved);
  ExpectWholeRepaintAfterFrame();
  EXPECT_EQ(Attr(2, 24), enabled);
  TView::CommandSetChanged = false;
}

TEST_F(DamageTest, AnotherApplicationPaletteRepaintsEverything) {
  NewWindow(TRect(5, 3, 45, 15), "Window");
  Paint();
  TProgram::AppPalette = apBlackWhite;
  ExpectWholeRepaintAfterFrame();
  TProgram::AppPalette = apColor;
  ExpectWholeRepaintAfterFrame();
}

}  // namespace
