// SPDX-License-Identifier: BSD-2-Clause
// The glossary window on its own: layout, keys, mouse, incremental search
// and the panes, run modally on the framework's test application.

#include "glossary/glossary_window.h"

#include <gtest/gtest.h>

#include "glossary/glossary_commands.h"
#include "glossary/glossary_window_test_support.h"
#include "glossary/term_list_box.h"
#include "glossary/text_pane.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/test_app.h"

namespace {

using glossary_test::MakeGlossary;
using glossary_test::TermsAndDefinitions;

// 33 terms in byte order: more than the list's 18 lines.
const TermsAndDefinitions& Terms() {
  static const TermsAndDefinitions terms = {
      {"Abstract", "A condensed history of the title."},
      {"Acceleration clause", "Makes the whole debt due at once."},
      {"Acre", "43,560 square feet."},
      {"Ad valorem", "According to value."},
      {"Adverse possession", "Title gained by open, hostile use."},
      {"Agent", "One authorized to act for another."},
      {"Amortization", "Paying a debt off in instalments."},
      {"Appraisal", "An estimate of value."},
      {"Assessment", "The value set for taxation."},
      {"Balloon payment", "A final payment larger than the rest."},
      {"Broker", "A licensed agent for a fee."},
      {"Buyer's agent", "An agent who represents the buyer."},
      {"Capital gain", "Profit on the sale of an asset."},
      {"Chattel", "Personal property."},
      {"Closing", "When title passes and money changes hands."},
      {"Condominium", "Separate units, common areas shared."},
      {"Deed", "The writing that conveys title."},
      {"Easement", "A right to use another's land."},
      {"Equity", "Value less the debts against it."},
      {"Escrow", "Held by a third party until closing."},
      {"Fee simple", "The fullest estate in land."},
      {"Foreclosure", "Sale of the property to pay the debt."},
      {"Grantee", "The one who receives title."},
      {"Grantor", "The one who conveys title."},
      {"Lease", "A contract to possess for a time."},
      {"Lien", "A claim on property for a debt."},
      {"Mortgage", "A pledge of property for a loan."},
      {"P.M.I.", "Private mortgage insurance."},
      {"Principal", "The one an agent acts for."},
      {"Quitclaim deed", "Conveys whatever interest there is."},
      {"Survey", "The measured boundaries of a parcel."},
      {"Title", "The right of ownership."},
      {"Zoning", "Public rules on land use."},
  };
  return terms;
}

int IndexOf(const std::string& term) {
  for (std::size_t i = 0; i < Terms().size(); ++i)
    if (Terms()[i].first == term) return static_cast<int>(i);
  return -1;
}

// Where the window's views stand on the screen: the window is at the
// desktop's top-left, one row below the top of the screen.
constexpr int kListX = 2, kListY = 2;  // first character of the first item
constexpr int kPaneX = 50, kTermY = 2, kDefinitionY = 5;

std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class GlossaryWindowTest : public ::testing::Test {
 protected:
  GlossaryWindowTest() : app(screen), steps(screen) {}

  // Opens a window on `glossary` modally; each step runs when the input
  // pushed so far is used up; Esc closes the window after the last.
  void Run(TGlossaryCollection* shown, std::vector<std::function<void()>> script) {
    for (auto& s : script) steps.Add(std::move(s));
    steps.Add([this] { screen.PushKey(kbEsc); });
    window = new TGlossaryWindow(shown);
    TProgram::DeskTop->ExecView(window);
    Destroy(window);
    window = nullptr;
    EXPECT_TRUE(steps.Done());
  }
  void Run(std::vector<std::function<void()>> script) { Run(glossary.get(), std::move(script)); }

  TTermListBox* List() const {
    return static_cast<TTermListBox*>(
        window->FirstThat([](TView* v) { return dynamic_cast<TTermListBox*>(v) != nullptr; }));
  }
  // The pane's rows as code-page-437 bytes, 28 each.
  std::vector<std::string> PaneRows(int y, int rows) const {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) out.push_back(screen.RowBytes(y + r).substr(kPaneX, 28));
    return out;
  }
  // A pane's text: its lines broke at single spaces, so they join with one.
  std::string Joined(int y, int rows) const {
    std::string text;
    for (const std::string& row : PaneRows(y, rows)) {
      std::string line = Trimmed(row);
      if (line.empty()) continue;
      if (!text.empty()) text += ' ';
      text += line;
    }
    return text;
  }
  std::string TermShown() const { return Joined(kTermY, 2); }
  std::string DefinitionShown() const { return Joined(kDefinitionY, 15); }
  std::string FocusedTerm() const { return List()->GetText(List()->Focused, 255); }
  // The focused term, and that both panes show its entry.
  void ExpectShowing(int index, const std::string& context) {
    const auto& [term, definition] = Terms()[static_cast<std::size_t>(index)];
    EXPECT_EQ(FocusedTerm(), term) << context;
    EXPECT_EQ(TermShown(), term) << context;
    EXPECT_EQ(DefinitionShown(), definition) << context;
  }
  void Type(const std::vector<std::uint16_t>& keys) {
    for (std::uint16_t k : keys) {
      if (k < 0x100)
        screen.PushText(std::string(1, static_cast<char>(k)));
      else
        screen.PushKey(k);
    }
  }

  textscreen::HeadlessScreen screen;
  TestApp app;
  glossary_test::ScreenSteps steps;
  std::unique_ptr<TGlossaryCollection> glossary = MakeGlossary(Terms());
  TGlossaryWindow* window = nullptr;
};

TEST_F(GlossaryWindowTest, FixtureIsInByteOrder) {
  ASSERT_EQ(glossary->Count(), static_cast<int>(Terms().size()));
  for (int i = 0; i < glossary->Count(); ++i) EXPECT_EQ(glossary->EntryAt(i)->Term, Terms()[i].first);
}

TEST_F(GlossaryWindowTest, LayoutOpensOnTheFirstEntry) {
  std::vector<std::string> rows;
  std::uint8_t background = 0, listLine = 0;
  Run({[&] {
    for (int y = 0; y < 25; ++y) rows.push_back(screen.RowBytes(y));
    background = screen.AttrAt(49, 10);
    listLine = screen.AttrAt(kListX, kListY + 1);
    ExpectShowing(0, "opened");
    EXPECT_TRUE(List()->GetState(sfFocused));
    EXPECT_EQ(List()->SearchPos, 0);
    EXPECT_EQ(List()->TopItem, 0);
  }});
  ASSERT_EQ(rows.size(), 25u);
  // The frame: 80 wide from the desktop's top-left, rows 1 to 20 of the screen.
  EXPECT_EQ(rows[1][0], '\xC9');
  EXPECT_EQ(rows[1][79], '\xBB');
  EXPECT_EQ(rows[20][0], '\xC8');
  EXPECT_NE(rows[1].find(" Glossary "), std::string::npos) << rows[1];
  EXPECT_EQ(rows[21][0], '\xB0') << "the desktop below row 20";
  // 18 list lines, the 18th being the 18th term.
  EXPECT_EQ(rows[kListY].substr(kListX, 8), "Abstract");
  EXPECT_EQ(rows[kListY + 17].substr(kListX, 9), "Easement ");
  // The scroll bar's arrows at column 48, rows 2 and 19.
  EXPECT_EQ(rows[2][48], '\x1E');
  EXPECT_EQ(rows[19][48], '\x1F');
  // Columns 49 and 78 and the row between the panes show the background.
  for (int y = 2; y <= 19; ++y) {
    EXPECT_EQ(rows[y][49], ' ') << y;
    EXPECT_EQ(rows[y][78], ' ') << y;
  }
  EXPECT_EQ(rows[4].substr(kPaneX, 28), std::string(28, ' '));
  EXPECT_NE(background, listLine);
}

struct MoveCase {
  const char* name;
  std::vector<std::uint16_t> keys;
  int focused;
  int top;  // the list's first visible item
};

class GlossaryWindowKeyTest : public GlossaryWindowTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(GlossaryWindowKeyTest, MovesTheFocusAndThePanesFollow) {
  const MoveCase& c = GetParam();
  Run({[&] { Type(c.keys); },
       [&] {
         ExpectShowing(c.focused, c.name);
         EXPECT_EQ(List()->TopItem, c.top) << c.name;
         EXPECT_EQ(List()->SearchPos, 0) << c.name;
       }});
}

std::vector<std::uint16_t> Repeat(std::uint16_t key, int n) { return std::vector<std::uint16_t>(n, key); }

INSTANTIATE_TEST_SUITE_P(
    Keys, GlossaryWindowKeyTest,
    ::testing::Values(MoveCase{"Down", {kbDown}, 1, 0}, MoveCase{"DownDownUp", {kbDown, kbDown, kbUp}, 1, 0},
                      MoveCase{"UpAtTheTop", {kbUp}, 0, 0}, MoveCase{"CtrlPgDn", {kbCtrlPgDn}, 32, 15},
                      MoveCase{"CtrlPgDnCtrlPgUp", {kbCtrlPgDn, kbCtrlPgUp}, 0, 0},
                      MoveCase{"PgDnIs18Lines", {kbPgDn}, 18, 1}, MoveCase{"PgDnTwiceStopsAtTheLast", {kbPgDn, kbPgDn}, 32, 15},
                      MoveCase{"PgUpIs18Lines", {kbCtrlPgDn, kbPgUp}, 14, 14},
                      MoveCase{"EndIsTheLastVisible", {kbEnd}, 17, 0},
                      MoveCase{"HomeIsTheFirstVisible", [] {
                                 auto k = Repeat(kbDown, 20);
                                 k.push_back(kbHome);
                                 return k;
                               }(), 3, 3},
                      MoveCase{"EndAtTheBottomOfTheGlossary", {kbCtrlPgDn, kbHome, kbEnd}, 32, 15},
                      MoveCase{"TabDoesNothing", {kbDown, kbTab}, 1, 0},
                      MoveCase{"SpaceDoesNotSearch", {kbDown, ' '}, 1, 0},
                      MoveCase{"EnterDoesNothing", {kbDown, kbEnter}, 1, 0}),
    [](const auto& p) { return std::string(p.param.name); });

struct SearchCase {
  const char* name;
  std::vector<std::uint16_t> keys;
  const char* focused;
  int searchPos;
};

class GlossaryWindowSearchTest : public GlossaryWindowTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(GlossaryWindowSearchTest, TypedPrefixFocusesAndThePanesFollow) {
  const SearchCase& c = GetParam();
  Run({[&] { Type(c.keys); },
       [&] {
         ExpectShowing(IndexOf(c.focused), c.name);
         EXPECT_EQ(List()->SearchPos, c.searchPos) << c.name;
         // The text cursor stands after the prefix, in the focused line.
         textscreen::CursorState cursor = screen.ShownCursor();
         EXPECT_EQ(cursor.Where.X, kListX + c.searchPos) << c.name;
         EXPECT_EQ(cursor.Where.Y, kListY + List()->Focused - List()->TopItem) << c.name;
       }});
}

INSTANTIATE_TEST_SUITE_P(
    Search, GlossaryWindowSearchTest,
    ::testing::Values(
        // A first letter in the stored case: the first term with it.
        SearchCase{"FirstLetter", {'E'}, "Easement", 1}, SearchCase{"SecondLetter", {'E', 's'}, "Escrow", 2},
        SearchCase{"WholeTerm", {'G', 'r', 'a', 'n', 't', 'o', 'r'}, "Grantor", 7},
        // A letter that no term continues with: focus and prefix stay.
        SearchCase{"NoTermContinues", {'E', 'x'}, "Easement", 1},
        SearchCase{"NoTermContinuesLater", {'E', 's', 'q'}, "Escrow", 2},
        // Backspace shortens the prefix; at one letter it goes back to the
        // first term with that letter, at none to the first term.
        SearchCase{"BackspaceToOneLetter", {'E', 's', kbBack}, "Easement", 1},
        SearchCase{"BackspaceToNone", {'E', 's', kbBack, kbBack}, "Abstract", 0},
        SearchCase{"BackspaceWithNoPrefix", {kbDown, kbDown, kbBack}, "Acre", 0},
        // The search is in byte order, the check ignores case: a small first
        // letter finds nothing, a later capital may land on a term.
        SearchCase{"SmallFirstLetterStays", {kbDown, kbDown, 'e'}, "Acre", 0},
        SearchCase{"SmallFirstLetterStaysAtTheTop", {'z'}, "Abstract", 0},
        SearchCase{"CapitalSecondLetterLands", {'E', 'A'}, "Easement", 2},
        SearchCase{"CapitalSecondLetterMisses", {'E', 'S'}, "Easement", 1},
        // A full stop: the prefix runs to the focused term's first full stop,
        // or is emptied when it has none.
        SearchCase{"FullStopInTheTerm", {'P', '.'}, "P.M.I.", 2},
        SearchCase{"FullStopAfterTheFullStop", {'P', '.', '.'}, "P.M.I.", 2},
        SearchCase{"FullStopWithoutOne", {'Z', '.'}, "Zoning", 0},
        // Space and Enter never enter the prefix; a digit that starts no term finds nothing.
        SearchCase{"SpaceAfterALetter", {'E', ' '}, "Easement", 1},
        SearchCase{"EnterAfterALetter", {'E', kbEnter}, "Easement", 1},
        SearchCase{"DigitFindsNothing", {kbDown, '4'}, "Acceleration clause", 0},
        // Moving the focus otherwise empties the prefix.
        SearchCase{"DownEmptiesThePrefix", {'E', 's', kbDown}, "Fee simple", 0},
        SearchCase{"NewPrefixAfterMoving", {'E', kbDown, 'L'}, "Lease", 1}),
    [](const auto& p) { return std::string(p.param.name); });

struct MouseCase {
  const char* name;
  std::function<void(textscreen::HeadlessScreen&)> input;
  int focused;
};

class GlossaryWindowMouseTest : public GlossaryWindowTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(GlossaryWindowMouseTest, MovesTheFocusAndThePanesFollow) {
  const MouseCase& c = GetParam();
  Run({[&] { c.input(screen); }, [&] { ExpectShowing(c.focused, c.name); }});
}

using textscreen::InputType;

INSTANTIATE_TEST_SUITE_P(
    Mouse, GlossaryWindowMouseTest,
    ::testing::Values(
        MouseCase{"ClickInTheList", [](auto& s) { s.PushClick({10, kListY + 5}); }, 5},
        MouseCase{"DragInTheList",
                  [](auto& s) {
                    s.PushMouse(InputType::MouseDown, {10, kListY + 2});
                    s.PushMouse(InputType::MouseMove, {10, kListY + 6});
                    s.PushMouse(InputType::MouseMove, {12, kListY + 9});
                    s.PushMouse(InputType::MouseUp, {12, kListY + 9}, 0);
                  },
                  9},
        MouseCase{"ScrollBarDownArrow", [](auto& s) { s.PushClick({48, 19}); }, 1},
        MouseCase{"ScrollBarPageArea", [](auto& s) { s.PushClick({48, 15}); }, 17},
        MouseCase{"ScrollBarIndicatorDragged",
                  [](auto& s) {
                    s.PushMouse(InputType::MouseDown, {48, 3});
                    s.PushMouse(InputType::MouseMove, {48, 18});
                    s.PushMouse(InputType::MouseUp, {48, 18}, 0);
                  },
                  32},
        MouseCase{"ClickOnAPaneDoesNothing", [](auto& s) { s.PushClick({kPaneX + 3, kDefinitionY}); }, 0},
        MouseCase{"WheelTowardsTheUser",
                  [](auto& s) {
                    textscreen::InputEvent wheel;
                    wheel.Type = InputType::MouseWheel;
                    wheel.Where = {10, kListY + 4};
                    wheel.WheelDelta = 1;
                    s.PushEvent(wheel);
                  },
                  3}),
    [](const auto& p) { return std::string(p.param.name); });

struct PaneCase {
  const char* name;
  std::string term, definition;
  std::vector<std::string> termRows;        // both rows, 28 characters each
  std::vector<std::string> definitionRows;  // the first rows, 28 characters each
  std::vector<std::string> notShown;        // texts found nowhere on the screen
};

std::string Padded(std::string s) {
  s.resize(28, ' ');
  return s;
}

// 17 words of 14 letters, one a line: more lines than the definition pane has.
std::string SeventeenLines() {
  std::string text;
  for (int i = 1; i <= 17; ++i) {
    if (i > 1) text += ' ';
    text += "Line" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "abcdefgh";
  }
  return text;
}

class GlossaryPaneTest : public GlossaryWindowTest, public ::testing::WithParamInterface<PaneCase> {};

TEST_P(GlossaryPaneTest, WrapsToThePaneAndCutsAtItsLastLine) {
  const PaneCase& c = GetParam();
  auto one = MakeGlossary({{c.term, c.definition}});
  std::vector<std::string> termRows, definitionRows, screenRows;
  std::vector<std::uint8_t> termAttrs, definitionAttrs;
  const auto& palette = *app.GetPalette();
  Run(one.get(), {[&] {
        termRows = PaneRows(kTermY, 2);
        definitionRows = PaneRows(kDefinitionY, 15);
        for (int y = 0; y < 25; ++y) screenRows.push_back(screen.RowBytes(y));
        for (int x = kPaneX; x < kPaneX + 28; ++x) {
          termAttrs.push_back(screen.AttrAt(x, kTermY));
          definitionAttrs.push_back(screen.AttrAt(x, kDefinitionY));
        }
      }});
  std::vector<std::string> expectedTerm;
  for (const auto& r : c.termRows) expectedTerm.push_back(Padded(r));
  expectedTerm.resize(2, Padded(""));
  EXPECT_EQ(termRows, expectedTerm) << c.name;
  for (std::size_t i = 0; i < c.definitionRows.size(); ++i)
    EXPECT_EQ(definitionRows[i], Padded(c.definitionRows[i])) << c.name << " row " << i;
  for (const auto& text : c.notShown)
    for (const auto& row : screenRows) EXPECT_EQ(row.find(text), std::string::npos) << c.name << ": " << text;
  // The term pane is all in entry 18 (49 of the application); the
  // definition's text stands out in entry 17 (48).
  ASSERT_NE(palette[48], palette[49]);
  for (std::size_t x = 0; x < 28; ++x) {
    EXPECT_EQ(termAttrs[x], palette[49]) << c.name << " column " << x;
    bool text = !c.definitionRows.empty() && x < c.definitionRows[0].size();  // a line's closing space included
    EXPECT_EQ(definitionAttrs[x], text ? palette[48] : palette[49]) << c.name << " column " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Panes, GlossaryPaneTest,
    ::testing::Values(
        PaneCase{"FortyCharacterWordIsCutAfter27",
                 "Abcdefghijklmnopqrstuvwxyz0123456789ABCD",
                 "Abcdefghijklmnopqrstuvwxyz0123456789ABCD",
                 {"Abcdefghijklmnopqrstuvwxyz0", "123456789ABCD"},
                 {"Abcdefghijklmnopqrstuvwxyz0", "123456789ABCD", ""},
                 {}},
        PaneCase{"TwentyEightCharactersBreakAfterTheSpace", "Abcdefghijklm nopqrstuvwxyz0",
                 "Abcdefghijklm nopqrstuvwxyz0",
                 {"Abcdefghijklm ", "nopqrstuvwxyz0"},
                 {"Abcdefghijklm ", "nopqrstuvwxyz0"},
                 {}},
        PaneCase{"TermPaneShowsTwoLines", "Aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll", "Short.",
                 {"Aaaa bbbb cccc dddd eeee ", "ffff gggg hhhh iiii jjjj "},
                 {"Short."},
                 {"kkkk"}},
        PaneCase{"DefinitionPaneShowsFifteenLines", "Long", SeventeenLines(),
                 {"Long"},
                 {"Line01abcdefgh ", "Line02abcdefgh ", "Line03abcdefgh ", "Line04abcdefgh ", "Line05abcdefgh ",
                  "Line06abcdefgh ", "Line07abcdefgh ", "Line08abcdefgh ", "Line09abcdefgh ", "Line10abcdefgh ",
                  "Line11abcdefgh ", "Line12abcdefgh ", "Line13abcdefgh ", "Line14abcdefgh ", "Line15abcdefgh "},
                 {"Line16", "Line17"}},
        PaneCase{"CarriageReturnEndingALineIsNotDrawn", "Cr", "Aaaaaaaaaaaaaaaaaaaa\rbbbbbbbbbbbb",
                 {"Cr"},
                 {"Aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbb"},
                 {}},
        PaneCase{"CarriageReturnInsideALineIsAGlyph", "Cr", "Abc\rdef\nghi", {"Cr"}, {"Abc\rdef\nghi", ""}, {}},
        PaneCase{"EmptyTermAndDefinition", "", "", {}, {"", ""}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GlossaryWindowTest, EmptyOrNoGlossaryShowsAnEmptyList) {
  auto empty = MakeGlossary({});
  for (TGlossaryCollection* g : {empty.get(), static_cast<TGlossaryCollection*>(nullptr)}) {
    Run(g, {[&] { screen.PushKey(kbDown); screen.PushText("A"); },
            [&] {
              EXPECT_EQ(screen.RowBytes(kListY).substr(kListX, 7), "<empty>");
              EXPECT_EQ(PaneRows(kTermY, 1)[0], Padded(""));
              EXPECT_EQ(PaneRows(kDefinitionY, 1)[0], Padded(""));
            }});
  }
}

TEST_F(GlossaryWindowTest, ClosingLeavesTheGlossaryToItsOwner) {
  // Twice: the second window shows the same, untouched entries (and the
  // sanitizer would see the first window free anything it only borrowed).
  for (int round = 0; round < 2; ++round)
    Run({[&] { screen.PushKey(kbCtrlPgDn); }, [&] { ExpectShowing(32, "last"); }});
  ASSERT_EQ(glossary->Count(), 33);
  for (int i = 0; i < glossary->Count(); ++i) {
    EXPECT_EQ(glossary->EntryAt(i)->Term, Terms()[i].first);
    EXPECT_EQ(glossary->EntryAt(i)->Definition, Terms()[i].second);
  }
}

TEST(TermListBox, BroadcastsDefinitionThenTermToItsModalView) {
  // Outside any modal loop the list box reaches its window only when that
  // window is the modal view; it sends the entry's own strings, null for empty.
  auto g = MakeGlossary({{"Acre", ""}, {"Zoning", "Public rules on land use."}});
  class Log : public TView {
   public:
    Log() : TView(TRect(0, 0, 1, 1)) { EventMask = evBroadcast; }
    void HandleEvent(TEvent& e) override {
      if (e.What == evBroadcast) Seen.emplace_back(e.Command, e.InfoPtr);
    }
    std::vector<std::pair<std::uint16_t, void*>> Seen;
  };
  TDialog owner(TRect(0, 0, 60, 20), "w");
  auto* log = new Log;
  owner.Insert(log);
  auto* bar = new TScrollBar(TRect(48, 1, 49, 19));
  owner.Insert(bar);
  auto* list = new TTermListBox(TRect(1, 1, 48, 19), bar, g.get());
  owner.Insert(list);
  owner.State |= sfModal;
  list->FocusItem(1);
  list->FocusItem(0);
  owner.State &= static_cast<std::uint16_t>(~sfModal);
  std::vector<std::pair<std::uint16_t, void*>> glossaryOnly;
  for (const auto& s : log->Seen)
    if (s.first == cmShowDefinition || s.first == cmShowTerm) glossaryOnly.push_back(s);
  const std::vector<std::pair<std::uint16_t, void*>> expected = {
      {cmShowDefinition, const_cast<std::string*>(&g->EntryAt(1)->Definition)},
      {cmShowTerm, const_cast<std::string*>(&g->EntryAt(1)->Term)},
      {cmShowDefinition, nullptr},
      {cmShowTerm, const_cast<std::string*>(&g->EntryAt(0)->Term)},
  };
  EXPECT_EQ(glossaryOnly, expected);
  EXPECT_FALSE(list->OwnsList);
}

}  // namespace
