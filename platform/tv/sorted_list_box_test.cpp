// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/sorted_list_box.h"

#include "platform/tv/controls_test_support.h"
#include "platform/tv/message_box.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/sorted_collection.h"

namespace {

// String items in byte order of their texts.
class TermIndex : public TSortedCollection {
 public:
  TermIndex() : TSortedCollection(8, 8) {}
  const void* KeyOf(const TObject* item) const override { return &static_cast<const TStringItem*>(item)->Text; }
  int Compare(const void* a, const void* b) const override {
    return static_cast<const std::string*>(a)->compare(*static_cast<const std::string*>(b));
  }
};

// Records the characters of the keys that the list box lets through.
class KeysAfter : public TView {
 public:
  KeysAfter() : TView(TRect(0, 0, 0, 0)) { Options |= ofPostProcess; }
  void HandleEvent(TEvent& e) override {
    if (e.What == evKeyDown) Chars.push_back(e.CharCode());
  }
  std::string Chars;
};

class SortedListBoxTest : public DialogTest {
 protected:
  SortedListBoxTest() {
    after = new KeysAfter;
    dialog->Insert(after);
    bar = new TScrollBar(TRect(32, 2, 33, 7));
    dialog->Insert(bar);
    box = new TSortedListBox(TRect(2, 2, 32, 7), 1, bar);
    auto* terms = new TermIndex;
    for (const char* t : {"Abstract", "Acre", "Agent", "Agent.Dual", "Balloon", "Broker", "Buyer"})
      terms->Insert(new TStringItem(t));
    box->NewList(terms);
    dialog->Insert(box);
  }
  std::string FocusedText() { return box->GetText(box->Focused, 255); }
  // Keys below 0x100 are typed as characters, the others pushed as key codes.
  void Type(const std::vector<std::uint16_t>& keys) {
    for (std::uint16_t k : keys) {
      if (k < 0x100)
        screen.PushText(std::string(1, static_cast<char>(k)));
      else
        Press(k);
    }
  }

  KeysAfter* after;
  TScrollBar* bar;
  TSortedListBox* box;
};

struct SearchCase {
  const char* name;
  std::vector<std::uint16_t> keys;
  const char* focused;
  int searchPos;
  bool lastKeyPassesOn;
};

class SortedListBoxSearchTest : public SortedListBoxTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SortedListBoxSearchTest, FindsByTypedPrefix) {
  const SearchCase& c = GetParam();
  ShowDialog();
  Type(c.keys);
  RunScript();
  EXPECT_EQ(FocusedText(), c.focused);
  EXPECT_EQ(box->SearchPos, c.searchPos);
  char last = static_cast<char>(c.keys.back() & 0xFF);
  EXPECT_EQ(after->Chars.find(last) != std::string::npos, c.lastKeyPassesOn) << after->Chars;
  // The cursor stands after the prefix, in the focused line.
  textscreen::CursorState cursor = screen.ShownCursor();
  EXPECT_TRUE(cursor.Visible);
  EXPECT_EQ(cursor.Where.X, box->MakeGlobal({0, 0}).X + 1 + c.searchPos);
  EXPECT_EQ(cursor.Where.Y, box->MakeGlobal({0, box->Focused - box->TopItem}).Y);
}

INSTANTIATE_TEST_SUITE_P(
    Typing, SortedListBoxSearchTest,
    ::testing::Values(
        SearchCase{"FirstLetterInItsStoredCase", {'A'}, "Abstract", 1, false},
        SearchCase{"NextLetter", {'A', 'g'}, "Agent", 2, false},
        SearchCase{"LetterThatNoItemContinuesIsSwallowed", {'A', 'g', 'x'}, "Agent", 2, false},
        SearchCase{"OtherCharacterThatFindsNothingPassesOn", {'A', 'g', '7'}, "Agent", 2, true},
        SearchCase{"LaterLetterAgreesInEitherCase", {'B', 'a', 'L'}, "Balloon", 3, false},
        SearchCase{"LowerCaseFirstLetterFindsNothing", {kbDown, kbDown, 'b'}, "Agent", 0, false},
        SearchCase{"BackspaceShortensThePrefix", {'B', 'r', kbBack}, "Balloon", 1, false},
        SearchCase{"BackspaceToNoPrefixGoesToTheFirst", {'B', 'r', kbBack, kbBack}, "Abstract", 0, false},
        SearchCase{"BackspaceWithoutPrefixPassesOn", {kbDown, kbBack}, "Acre", 0, true},
        SearchCase{"FullStopTakesTheTextToItsFullStop", {kbDown, kbDown, kbDown, '.'}, "Agent.Dual", 6, false},
        SearchCase{"FullStopInTextWithoutOneEmptiesThePrefix", {'A', 'g', '.'}, "Agent", 0, false},
        SearchCase{"OtherMovesEmptyThePrefix", {'A', 'g', kbDown}, "Agent.Dual", 0, false},
        SearchCase{"SpaceSelectsAndKeepsThePrefix", {'A', kbSpace}, "Abstract", 1, false},
        SearchCase{"EnterFindsNothingAndGoesOnToTheDialog", {'A', kbEnter}, "Abstract", 1, true}),
    [](const ::testing::TestParamInfo<SearchCase>& param) { return std::string(param.param.name); });

TEST_F(SortedListBoxTest, SpaceSelectsInsteadOfSearching) {
  ShowDialog();
  Type({'B', kbSpace});
  RunScript();
  EXPECT_EQ(log->Count(cmListItemSelected), 1);
  EXPECT_EQ(FocusedText(), "Balloon");
}

TEST_F(SortedListBoxTest, MovingTheScrollBarEmptiesThePrefix) {
  ShowDialog();
  Type({'A', 'g'});
  screen.PushClick(At(bar, 0, bar->Size.Y - 1));
  RunScript();
  EXPECT_EQ(FocusedText(), "Agent.Dual");
  EXPECT_EQ(box->SearchPos, 0);
}

TEST_F(SortedListBoxTest, TheFocusGoingToAnotherViewOfTheDialogEmptiesThePrefix) {
  dialog->Insert(new FocusHolder(TRect(40, 2, 50, 3)));
  box->Select();
  ShowDialog();
  Type({'B', 'r', kbTab, kbShiftTab, kbBack});
  RunScript();
  EXPECT_EQ(FocusedText(), "Broker");
  EXPECT_EQ(box->SearchPos, 0);
  EXPECT_NE(after->Chars.find('\b'), std::string::npos) << "Backspace without a prefix passes on";
}

TEST_F(SortedListBoxTest, ABoxRunOverTheDialogLeavesThePrefixAsItWas) {
  // F3 opens a message box over the dialog, as F1 opens help over a window.
  class BoxOnF3 : public TView {
   public:
    BoxOnF3() : TView(TRect(0, 0, 0, 0)) { Options |= ofPreProcess; }
    void HandleEvent(TEvent& e) override {
      if (e.What == evKeyDown && e.KeyCode == kbF3) {
        ClearEvent(e);
        MessageBox("Over the list", mfInformation | mfOKButton);
      }
    }
  };
  dialog->Insert(new BoxOnF3);
  box->Select();
  ShowDialog();
  Type({'B', 'r', kbF3, kbEnter});
  RunScript();
  EXPECT_EQ(FocusedText(), "Broker");
  EXPECT_EQ(box->SearchPos, 2);
  EXPECT_EQ(screen.ShownCursor().Where.X, box->MakeGlobal({0, 0}).X + 1 + 2);
  Type({kbBack});
  RunScript();
  EXPECT_EQ(FocusedText(), "Balloon");
  EXPECT_EQ(box->SearchPos, 1);
}

TEST_F(SortedListBoxTest, NewListStartsAtTheFirstItemWithNoPrefix) {
  ShowDialog();
  Type({'B', 'r'});
  RunScript();
  auto* other = new TermIndex;
  other->Insert(new TStringItem("Zoning"));
  box->NewList(other);
  EXPECT_EQ(box->SearchPos, 0);
  EXPECT_EQ(box->Focused, 0);
  EXPECT_EQ(box->Range, 1);
}

TEST_F(SortedListBoxTest, UnsortedListIsShownButNotSearched) {
  auto* plain = new TCollection(2, 2);
  plain->Insert(new TStringItem("Zoning"));
  plain->Insert(new TStringItem("Appraisal"));
  box->NewList(plain);
  ShowDialog();
  Type({'A'});
  RunScript();
  EXPECT_EQ(FocusedText(), "Zoning");
  EXPECT_EQ(box->SearchPos, 0);
}

}  // namespace
