// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/frame_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

#include "platform/screen/cp437.h"
#include "platform/screen/frame_encoder_test_screens.h"
#include "platform/screen/terminal_replay.h"

namespace textscreen {
namespace {

// ---- Terminals --------------------------------------------------------------

struct Terminal {
  std::string Name;
  TerminalCapabilities Caps;
  ColorDepth Depth;
  bool Utf8;
  LineFeed Feed = LineFeed::KeepsColumn;  // the program's line settings leave onlcr off
};

TerminalCapabilities Entry(const char* name) {
  TerminalCapabilities caps;
  EXPECT_TRUE(TerminalCapabilities::FromTerminfoEntry(name, caps)) << "no terminfo entry " << name;
  return caps;
}

Terminal Xterm() { return {"xterm-256color", Entry("xterm-256color"), ColorDepth::Sixteen, true}; }

// Descriptions whose SGR strings are each two sequences, which the encoder
// cannot join into one: it must send them as they are.
TerminalCapabilities Unjoinable() {
  TerminalCapabilities caps = Entry("xterm-256color");
  caps.Bold = "\033[1m\033[1m";
  caps.Blink = "\033[5m\033[5m";
  caps.Setaf = "\033[39m\033[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m";
  caps.Setab = "\033[49m\033[4%p1%dm";
  return caps;
}

std::vector<Terminal> Terminals() {
  TerminalCapabilities noRep = Entry("xterm-256color");
  noRep.Rep.clear();
  TerminalCapabilities ansiMargins = Entry("ansi");
  ansiMargins.Smam = "\033[?7h";
  ansiMargins.Rmam = "\033[?7l";
  TerminalCapabilities ansiInsertMode = Entry("ansi");
  ansiInsertMode.Ich.clear();
  ansiInsertMode.Smir = "\033[4h";
  ansiInsertMode.Rmir = "\033[4l";
  TerminalCapabilities ansiNoInsert = Entry("ansi");
  ansiNoInsert.Ich.clear();
  TerminalCapabilities noBce = Entry("xterm-256color");
  noBce.Bce = false;
  return {
      Xterm(),
      {"xterm-256color in the C locale", Entry("xterm-256color"), ColorDepth::Sixteen, false},
      {"xterm-256color without rep", noRep, ColorDepth::Sixteen, true},
      {"xterm-256color without bce", noBce, ColorDepth::Sixteen, true},
      {"xterm-256color with onlcr", Entry("xterm-256color"), ColorDepth::Sixteen, true, LineFeed::MayReturnCarriage},
      {"xterm", Entry("xterm"), ColorDepth::Eight, true},
      {"xterm without colours", Entry("xterm"), ColorDepth::None, true},
      {"linux", Entry("linux"), ColorDepth::Eight, false},
      {"linux in UTF-8", Entry("linux"), ColorDepth::Eight, true},
      {"screen", Entry("screen"), ColorDepth::Eight, true},
      {"vt100", Entry("vt100"), ColorDepth::None, false},
      {"ansi (am without xenl)", Entry("ansi"), ColorDepth::Eight, false},
      {"ansi with smam and rmam", ansiMargins, ColorDepth::Eight, false},
      {"ansi with insert mode for ich", ansiInsertMode, ColorDepth::Eight, true},
      {"ansi without a way to insert", ansiNoInsert, ColorDepth::Eight, false},
      {"unjoinable SGR strings", Unjoinable(), ColorDepth::Sixteen, true},
  };
}

// The terminal of `terminals` with that name; a test that names one not
// there fails, and goes on with the first.
const Terminal& Named(const std::vector<Terminal>& terminals, std::string_view name) {
  auto it = std::find_if(terminals.begin(), terminals.end(), [&](const Terminal& t) { return t.Name == name; });
  if (it != terminals.end()) return *it;
  ADD_FAILURE() << "no terminal named " << name;
  return terminals.front();
}

bool SkipsCorner(const Terminal& t) {
  const TerminalCapabilities& c = t.Caps;
  bool canInsert = !c.Ich1.empty() || !c.Ich.empty() || (!c.Smir.empty() && !c.Rmir.empty());
  return c.Am && !c.Xenl && (c.Rmam.empty() || c.Smam.empty()) && !canInsert;
}

// ---- What the user must see -----------------------------------------------

struct LineArtGlyph {
  char Letter;  // acsc's name for it
  char32_t Shown;
};

LineArtGlyph LineArtGlyphOf(LineArt art) {
  switch (art) {
    case LineArt::HLine: return {'q', U'─'};
    case LineArt::VLine: return {'x', U'│'};
    case LineArt::ULCorner: return {'l', U'┌'};
    case LineArt::URCorner: return {'k', U'┐'};
    case LineArt::LLCorner: return {'m', U'└'};
    case LineArt::LRCorner: return {'j', U'┘'};
    case LineArt::LTee: return {'t', U'├'};
    case LineArt::RTee: return {'u', U'┤'};
    case LineArt::TTee: return {'w', U'┬'};
    case LineArt::BTee: return {'v', U'┴'};
    case LineArt::Plus: return {'n', U'┼'};
    case LineArt::Checkerboard: return {'a', U'▒'};
    case LineArt::Block: return {'0', U'█'};
    case LineArt::Bullet: return {'~', U'·'};
    case LineArt::Diamond: return {'`', U'◆'};
    case LineArt::Degree: return {'f', U'°'};
    case LineArt::PlusMinus: return {'g', U'±'};
    case LineArt::UpArrow: return {'-', U'↑'};
    case LineArt::DownArrow: return {'.', U'↓'};
    case LineArt::LeftArrow: return {',', U'←'};
    case LineArt::RightArrow: return {'+', U'→'};
    case LineArt::GreaterEqual: return {'z', U'≥'};
    case LineArt::LessEqual: return {'y', U'≤'};
    case LineArt::Pi: return {'{', U'π'};
    case LineArt::Sterling: return {'}', U'£'};
    case LineArt::None: break;
  }
  return {0, 0};
}

char32_t ExpectedGlyph(const Terminal& t, std::uint8_t ch) {
  if (t.Utf8) return Cp437ToUnicode(ch);
  LineArtGlyph art = LineArtGlyphOf(LineArtFor(ch));
  const std::string& acsc = t.Caps.Acsc;
  for (std::size_t i = 0; art.Letter != 0 && !t.Caps.Smacs.empty() && i + 1 < acsc.size(); i += 2)
    if (acsc[i] == art.Letter && acsc[i + 1] == art.Letter) return art.Shown;
  return static_cast<unsigned char>(AsciiLookAlike(ch));
}

TerminalReplay::Shown Expected(const Terminal& t, Cell c) {
  TerminalStyle s = StyleFor(c.Attr, t.Depth);
  TerminalReplay::Shown shown;
  shown.Glyph = ExpectedGlyph(t, s.Invisible ? ' ' : c.Char);
  shown.Ink = {s.Foreground, s.Background, s.Bold, s.Blink, s.Underline, s.Reverse};
  return shown;
}

std::string Describe(const TerminalReplay::Shown& s) {
  char text[96];
  std::snprintf(text, sizeof text, "U+%04X fg %d bg %d%s%s%s%s", static_cast<unsigned>(s.Glyph), s.Ink.Foreground,
                s.Ink.Background, s.Ink.Bold ? " bold" : "", s.Ink.Blink ? " blink" : "",
                s.Ink.Underline ? " underline" : "", s.Ink.Reverse ? " reverse" : "");
  return text;
}

std::string Printable(std::string_view bytes) {
  std::string s;
  for (char c : bytes) {
    if (c == '\033') {
      s += "\\E";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char text[8];
      std::snprintf(text, sizeof text, "^%c", c + '@');
      s += text;
    } else {
      s += c;
    }
  }
  return s;
}

// A blank that is neither underlined nor reversed shows only its
// background: its foreground and boldness are not seen.
bool LooksAlike(const TerminalReplay::Shown& shown, const TerminalReplay::Shown& want) {
  const bool plainBlank = want.Glyph == U' ' && !want.Ink.Underline && !want.Ink.Reverse;
  if (!plainBlank) return shown == want;
  return shown.Glyph == U' ' && !shown.Ink.Underline && !shown.Ink.Reverse &&
         shown.Ink.Background == want.Ink.Background && shown.Ink.Blink == want.Ink.Blink;
}

// Whether the replayed terminal shows `wanted` and the cursor: every cell's
// glyph and attributes, nothing scrolled, no unknown or control bytes.
::testing::AssertionResult Shows(const Terminal& t, const TerminalReplay& r, const CellBuffer& wanted,
                                 const CursorState& cursor) {
  if (!r.Errors().empty()) return ::testing::AssertionFailure() << t.Name << ": " << r.Errors().front();
  if (r.Scrolls() != 0) return ::testing::AssertionFailure() << t.Name << ": the screen scrolled";
  Size size = wanted.GetSize();
  for (int y = 0; y < size.Rows; ++y)
    for (int x = 0; x < size.Columns; ++x) {
      if (SkipsCorner(t) && x == size.Columns - 1 && y == size.Rows - 1) continue;
      TerminalReplay::Shown want = Expected(t, wanted.At(x, y));
      if (!LooksAlike(r.At(x, y), want))
        return ::testing::AssertionFailure() << t.Name << ": cell " << x << "," << y << " (" << int{wanted.At(x, y).Char}
                                             << " attr " << int{wanted.At(x, y).Attr} << ") shows "
                                             << Describe(r.At(x, y)) << ", wanted " << Describe(want);
    }
  bool visible = cursor.Visible && wanted.Contains(cursor.Where.X, cursor.Where.Y);
  if (!t.Caps.Civis.empty() && r.CursorVisible() != visible)
    return ::testing::AssertionFailure() << t.Name << ": cursor " << (visible ? "hidden" : "shown");
  if (visible && r.Cursor() != cursor.Where)
    return ::testing::AssertionFailure() << t.Name << ": cursor at " << r.Cursor().X << "," << r.Cursor().Y
                                         << ", wanted " << cursor.Where.X << "," << cursor.Where.Y;
  if (visible && !t.Caps.Cvvis.empty() && r.CursorVeryVisible() != cursor.Block)
    return ::testing::AssertionFailure() << t.Name << ": cursor shape wrong";
  return ::testing::AssertionSuccess();
}

// An encoder and the terminal it writes to.
struct Link {
  explicit Link(const Terminal& t, Size size = {80, 25})
      : Term(t),
        Encoder(t.Caps, t.Depth, t.Utf8, t.Feed),
        Replay(size, t.Caps.Am, t.Caps.Xenl, t.Utf8, t.Caps.Bce, t.Feed == LineFeed::MayReturnCarriage) {}

  std::string Send(const CellBuffer& wanted, const CursorState& cursor = {}) {
    std::string out;
    Encoder.Frame(wanted, cursor, out);
    Replay.Feed(out);
    return out;
  }

  Terminal Term;
  FrameEncoder Encoder;
  TerminalReplay Replay;
};

// ---- Frames -----------------------------------------------------------------

void Text(CellBuffer& b, int x, int y, std::string_view text, std::uint8_t attr) {
  for (char c : text) b.At(x++, y) = {static_cast<std::uint8_t>(c), attr};
}

void Fill(CellBuffer& b, int x0, int y0, int x1, int y1, Cell c) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) b.At(x, y) = c;
}

// What the program shows most of the time: a menu bar with a clock, the
// desktop, a window with a double frame, text and a scroll bar, its
// shadow, and the status line.
CellBuffer Desktop() {
  CellBuffer b({80, 25});
  Fill(b, 0, 1, 79, 23, {0xB1, 0x17});
  Fill(b, 0, 0, 79, 0, {' ', 0x70});
  int x = 2;
  for (std::string_view item : {"File", "Course", "Exam", "Glossary", "Tools", "Window", "Help"}) {
    b.At(x, 0) = {static_cast<std::uint8_t>(item[0]), 0x74};
    Text(b, x + 1, 0, item.substr(1), 0x70);
    x += static_cast<int>(item.size()) + 2;
  }
  Text(b, 71, 0, "12:34:56", 0x70);

  const int left = 4, top = 2, right = 69, bottom = 19;
  Fill(b, left, top, right, bottom, {' ', 0x1F});
  for (int i = left + 1; i < right; ++i) b.At(i, top) = b.At(i, bottom) = {0xCD, 0x1F};
  for (int i = top + 1; i < bottom; ++i) b.At(left, i) = {0xBA, 0x1F};
  b.At(left, top) = {0xC9, 0x1F};
  b.At(right, top) = {0xBB, 0x1F};
  b.At(left, bottom) = {0xC8, 0x1F};
  b.At(right, bottom) = {0xBC, 0x1F};
  Text(b, left + 3, top, "[\xFE]", 0x1A);
  Text(b, 30, top, " Agency and Contracts ", 0x1F);
  const char* lines[] = {
      "An agent owes the principal the duties of care, obedience,",
      "accounting, loyalty and disclosure. A listing agreement",
      "creates a special agency: the broker may find a buyer but",
      "may not bind the seller to a contract.",
      "",
      "Key terms:",
      "  \xFE Fiduciary    a relation of trust and confidence",
      "  \xFE Dual agency  one broker for both sides, with the",
      "                  informed written consent of each",
      "",
      "Press PgDn for the next page, F1 for help.",
  };
  int row = top + 2;
  for (const char* line : lines) {
    std::string_view text(line);
    std::uint8_t attr = text.rfind("Key", 0) == 0 ? 0x1E : 0x1F;
    Text(b, left + 2, row++, text, attr);
  }
  b.At(right, top + 1) = {0x1E, 0x31};
  for (int i = top + 2; i < bottom - 1; ++i) b.At(right, i) = {0xB1, 0x31};
  b.At(right, top + 4) = {0xFE, 0x31};
  b.At(right, bottom - 1) = {0x1F, 0x31};
  Text(b, right - 12, bottom, " 3 of 103 ", 0x1F);
  // The shadow: the cells keep their character, darkened.
  for (int i = top + 1; i <= bottom + 1; ++i)
    for (int j = right + 1; j <= right + 2; ++j) b.At(j, i).Attr = 0x08;
  for (int j = left + 2; j <= right + 2; ++j) b.At(j, bottom + 1).Attr = 0x08;

  Fill(b, 0, 24, 79, 24, {' ', 0x70});
  x = 1;
  for (std::string_view key : {"F1", "F10", "Alt-X"}) {
    Text(b, x, 24, key, 0x74);
    x += static_cast<int>(key.size()) + 1;
    std::string_view what = key == "F1" ? "Help" : key == "F10" ? "Menu" : "Exit";
    Text(b, x, 24, what, 0x70);
    x += static_cast<int>(what.size()) + 2;
  }
  return b;
}

// A screen of the program as cells: each glyph back to its code-page-437
// character, each attribute from its two hexadecimal digits.
CellBuffer FromProgram(const ProgramScreen& screen) {
  CellBuffer b({80, 25});
  for (int y = 0; y < 25; ++y) {
    std::string_view text = screen.Text[y];
    std::size_t i = 0;
    for (int x = 0; x < 80; ++x) {
      auto lead = static_cast<unsigned char>(text[i]);
      int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      char32_t u = length == 1 ? lead : lead & (0x7F >> length);
      for (int k = 1; k < length; ++k) u = (u << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      i += static_cast<std::size_t>(length);
      b.At(x, y).Char = UnicodeToCp437(u).value_or('?');
      b.At(x, y).Attr = static_cast<std::uint8_t>(std::stoi(std::string(screen.Attributes[y] + 2 * x, 2), nullptr, 16));
    }
  }
  return b;
}

Cell RandomCell(std::mt19937& rng) {
  std::uniform_int_distribution<int> byte(0, 255);
  return {static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng))};
}

void RandomRectangles(std::mt19937& rng, CellBuffer& b, int count) {
  Size size = b.GetSize();
  for (int i = 0; i < count; ++i) {
    int x0 = static_cast<int>(rng() % size.Columns), y0 = static_cast<int>(rng() % size.Rows);
    int x1 = std::min(size.Columns - 1, x0 + static_cast<int>(rng() % 40));
    int y1 = std::min(size.Rows - 1, y0 + static_cast<int>(rng() % 12));
    Cell c = RandomCell(rng);
    bool text = rng() % 2 == 0;  // words on one colour, or one character
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        b.At(x, y) = c;
        if (text) b.At(x, y).Char = static_cast<std::uint8_t>(rng() % 4 == 0 ? ' ' : 'a' + rng() % 26);
      }
  }
}

CellBuffer RandomFrame(std::mt19937& rng, Size size) {
  CellBuffer b(size);
  b.Fill(RandomCell(rng));
  RandomRectangles(rng, b, 1 + static_cast<int>(rng() % 6));
  for (int i = static_cast<int>(rng() % 40); i > 0; --i)
    b.At(static_cast<int>(rng() % size.Columns), static_cast<int>(rng() % size.Rows)) = RandomCell(rng);
  return b;
}

CellBuffer RandomChange(std::mt19937& rng, const CellBuffer& from) {
  Size size = from.GetSize();
  CellBuffer b = from;
  switch (rng() % 6) {
    case 0:  // a few cells, the clock's kind of change
      for (int i = 1 + static_cast<int>(rng() % 5); i > 0; --i)
        b.At(static_cast<int>(rng() % size.Columns), static_cast<int>(rng() % size.Rows)) = RandomCell(rng);
      break;
    case 1:
    case 2: RandomRectangles(rng, b, 1 + static_cast<int>(rng() % 3)); break;
    case 3: {  // one cell's attribute along a row: a menu bar's highlight moving
      int y = static_cast<int>(rng() % size.Rows);
      std::uint8_t attr = RandomCell(rng).Attr;
      for (int x = static_cast<int>(rng() % 20); x < size.Columns; x += 1 + static_cast<int>(rng() % 3))
        b.At(x, y).Attr = attr;
      break;
    }
    case 4: {  // a page turned in a framed window: lines of words, each of its own length
      int x0 = 1 + static_cast<int>(rng() % 10), x1 = size.Columns - 2 - static_cast<int>(rng() % 10);
      int y0 = static_cast<int>(rng() % 5), y1 = std::min(size.Rows - 1, y0 + 4 + static_cast<int>(rng() % 20));
      std::uint8_t attr = RandomCell(rng).Attr;
      for (int y = y0; y <= y1; ++y) {
        int length = static_cast<int>(rng() % static_cast<unsigned>(x1 - x0 + 2));
        for (int x = x0; x <= x1; ++x)
          b.At(x, y) = {static_cast<std::uint8_t>(x - x0 >= length || rng() % 6 == 0 ? ' ' : 'a' + rng() % 26), attr};
      }
      break;
    }
    default: b = RandomFrame(rng, size); break;
  }
  return b;
}

CursorState RandomCursor(std::mt19937& rng, Size size) {
  CursorState c;
  c.Visible = rng() % 3 != 0;
  c.Block = rng() % 3 == 0;
  c.Where = {static_cast<int>(rng() % (size.Columns + 1)), static_cast<int>(rng() % size.Rows)};
  if (rng() % 20 == 0) c.Where.Y = -1;
  return c;
}

// ---- Replayed frames --------------------------------------------------------

TEST(FrameEncoder, RandomFramesReplayToExactlyThePictureAndCursor) {
  for (const Terminal& t : Terminals()) {
    std::mt19937 rng(20261224);
    Size size{80, 25};
    Link link(t, size);
    CellBuffer frame = RandomFrame(rng, size);
    for (int step = 0; step < 80; ++step) {
      if (step % 20 == 19) {
        // Another size, as after a resize, or the same picture forgotten.
        if (rng() % 2 == 0) {
          size = size == Size{80, 25} ? Size{100, 30} : Size{80, 25};
          link.Replay.Resize(size);
        } else {
          link.Replay.Resize(size, U'%');
          link.Encoder.Invalidate();
        }
        frame = RandomFrame(rng, size);
      } else {
        frame = RandomChange(rng, frame);
      }
      CursorState cursor = RandomCursor(rng, size);
      std::string bytes = link.Send(frame, cursor);
      ASSERT_TRUE(Shows(t, link.Replay, frame, cursor)) << "step " << step;
      EXPECT_EQ(link.Send(frame, cursor), "") << t.Name << ", step " << step << ": nothing changed";
    }
  }
}

TEST(FrameEncoder, EveryCharacterInEveryAttributeArrivesAsAGlyphNeverAsAControl) {
  for (const Terminal& t : Terminals()) {
    Link link(t, {64, 33});
    CellBuffer b({64, 33});
    CellBuffer previous = b;
    for (int round = 0; round < 8; ++round) {
      for (int i = 0; i < 64 * 32; ++i)
        b.At(i % 64, i / 64) = {static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>((i / 256 + round * 8) * 4 + round)};
      link.Send(b);
      ASSERT_TRUE(Shows(t, link.Replay, b, {})) << "round " << round;
    }
  }
}

TEST(FrameEncoder, WithoutUtf8LineArtGoesThroughTheLineDrawingSetOrAsciiLookAlikes) {
  struct Case {
    const char* TerminalName;
    std::uint8_t Char;
    char32_t Shown;
  };
  std::vector<Terminal> terminals = Terminals();
  auto find = [&](std::string_view name) {
    return Named(terminals, name);
  };
  const Case cases[] = {
      {"xterm-256color in the C locale", 0xC4, U'─'}, {"xterm-256color in the C locale", 0xCD, U'─'},
      {"xterm-256color in the C locale", 0xC9, U'┌'}, {"xterm-256color in the C locale", 0xB1, U'▒'},
      {"xterm-256color in the C locale", 0x18, U'^'}, {"xterm-256color in the C locale", 0xDB, U'#'},
      {"xterm-256color in the C locale", 0x82, U'e'}, {"linux", 0x18, U'↑'},
      {"linux", 0xDB, U'█'},                          {"linux", 0xBA, U'│'},
      {"ansi (am without xenl)", 0xC4, U'-'},          {"ansi (am without xenl)", 0x01, U'@'},
      {"xterm-256color", 0xC4, U'─'},                 {"xterm-256color", 0xCD, U'═'},
      {"xterm-256color", 0x01, U'☺'},                 {"xterm-256color", 0x00, U' '},
  };
  for (const Case& c : cases) {
    Terminal t = find(c.TerminalName);
    Link link(t, {10, 3});
    CellBuffer b({10, 3});
    b.At(4, 1) = {c.Char, 0x1F};
    link.Send(b);
    EXPECT_TRUE(link.Replay.Errors().empty()) << c.TerminalName;
    EXPECT_EQ(static_cast<std::uint32_t>(link.Replay.At(4, 1).Glyph), static_cast<std::uint32_t>(c.Shown))
        << c.TerminalName << ", character " << int{c.Char};
    // The next cell, plain text, is not drawn from the line-drawing set.
    EXPECT_EQ(link.Replay.At(5, 1).Glyph, U' ') << c.TerminalName;
  }
}

TEST(FrameEncoder, InvisibleAttributesDrawABlank) {
  struct Case {
    ColorDepth Depth;
    std::uint8_t Attr;
    char32_t Shown;
    bool Blink;
  };
  for (Case c : {Case{ColorDepth::None, 0x00, U' ', false}, {ColorDepth::None, 0x80, U' ', true},
                 {ColorDepth::None, 0x07, U'A', false}, {ColorDepth::Sixteen, 0x00, U'A', false}}) {
    Terminal t = Xterm();
    t.Depth = c.Depth;
    Link link(t, {10, 3});
    CellBuffer b({10, 3});
    // A visible cell first, so that the invisible one is a change of its own.
    link.Send(b);
    b.At(3, 1) = {'A', c.Attr};
    link.Send(b);
    EXPECT_TRUE(Shows(t, link.Replay, b, {}));
    EXPECT_EQ(link.Replay.At(3, 1).Glyph, c.Shown) << int{c.Attr};
    EXPECT_EQ(link.Replay.At(3, 1).Ink.Blink, c.Blink) << int{c.Attr};
  }
}

TEST(FrameEncoder, TheBottomRightCellNeverScrollsTheScreen) {
  struct Case {
    const char* TerminalName;
    bool CornerDrawn;
  };
  std::vector<Terminal> terminals = Terminals();
  for (Case c : {Case{"xterm-256color", true}, {"ansi (am without xenl)", true}, {"ansi with smam and rmam", true},
                 {"ansi with insert mode for ich", true}, {"ansi without a way to insert", false}, {"vt100", true}}) {
    const Terminal& t = Named(terminals, c.TerminalName);
    Link link(t);
    CellBuffer b({80, 25});
    b.Fill({'x', 0x1E});  // the last row as one run, where rep reaches the corner
    link.Send(b);
    EXPECT_TRUE(Shows(t, link.Replay, b, {})) << c.TerminalName;
    b.At(79, 24) = {'y', 0x1E};
    b.At(10, 3) = {'z', 0x1E};
    link.Send(b);
    EXPECT_TRUE(Shows(t, link.Replay, b, {})) << c.TerminalName;
    EXPECT_EQ(link.Replay.At(79, 24).Glyph == U'y', c.CornerDrawn) << c.TerminalName;
    // The corner and the cell left of it in other colours, the left one a line.
    b.At(78, 24) = {0xC4, 0x4F};
    b.At(79, 24) = {'w', 0x2A};
    link.Send(b);
    EXPECT_TRUE(Shows(t, link.Replay, b, {})) << c.TerminalName;
    EXPECT_EQ(link.Replay.At(79, 24).Glyph == U'w', c.CornerDrawn) << c.TerminalName;
    EXPECT_EQ(link.Replay.Scrolls(), 0) << c.TerminalName;
  }
}

TEST(FrameEncoder, RunsOfOneAsciiCharacterAreRepeatedWhereThatIsShorter) {
  struct Case {
    std::string Before;  // the row at column 10 before, blanks after it
    std::string Row;     // ... and now
    std::string_view Expected;  // what the change sends after the cursor move
    bool WithRep;
  };
  const Case cases[] = {
      {"", std::string(40, '-'), "-\033[39b", true},
      {"", std::string(6, '-'), "-\033[5b", true},
      {"", std::string(5, '-'), "-----", true},  // "-\E[4b" is not shorter
      {"", std::string(40, '-'), std::string_view("----------------------------------------"), false},
      {"", "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD", "════════", true},  // only ASCII is repeated
      // The run ends with the last cell that changes.
      {"xx" + std::string(38, '-'), std::string(40, '-'), "--", true},
      {std::string(10, '-') + "x", std::string(11, '-') + std::string(20, 'x'), "-x\033[19b", true},
  };
  for (const Case& c : cases) {
    Terminal t = Xterm();
    if (!c.WithRep) t.Caps.Rep.clear();
    Link link(t);
    CellBuffer b({80, 25});
    Text(b, 10, 5, c.Before, 0x07);
    link.Send(b);
    Text(b, 10, 5, c.Row, 0x07);
    std::string bytes = link.Send(b);
    std::size_t firstChange = 0;
    while (firstChange < c.Before.size() && c.Before[firstChange] == c.Row[firstChange]) ++firstChange;
    std::string move = "\033[6;" + std::to_string(11 + firstChange) + "H";
    EXPECT_EQ(bytes, move + std::string(c.Expected)) << Printable(bytes);
    EXPECT_TRUE(Shows(t, link.Replay, b, {}));
  }
}

// Where what changes in a row ends in blanks, they are erased (ech) when
// that is shorter: the cursor stays, and the blanks show only their
// background, which the terminal must then fill them with (bce).
TEST(FrameEncoder, TheBlankEndOfAChangeIsErasedWhereThatIsShorter) {
  struct Case {
    const char* TerminalName;
    std::uint8_t Attr;
    std::string Before, After;  // a row at column 10; what follows stays
    std::string_view Expected;  // what the change sends after the cursor move and the colours
  };
  const Case cases[] = {
      {"xterm-256color", 0x1E, std::string(40, 'x'), "ab" + std::string(38, ' '), "ab\033[38X"},
      {"xterm-256color", 0x1E, std::string(7, 'x'), "ab" + std::string(5, ' '), "ab\033[5X"},
      {"xterm-256color", 0x1E, std::string(6, 'x'), "ab" + std::string(4, ' '), "ab    "},  // not shorter
      // Blanks that another change follows are written.
      {"xterm-256color", 0x1E, std::string(40, 'x'), "ab" + std::string(37, ' ') + "c", "ab \033[36bc"},
      // Without bce an erase would show the default background.
      {"xterm-256color without bce", 0x1E, std::string(40, 'x'), "ab" + std::string(38, ' '), "ab \033[37b"},
      {"ansi (am without xenl)", 0x1E, std::string(40, 'x'), "ab" + std::string(38, ' '), "ab \033[37b"},
      {"xterm without colours", 0x07, std::string(40, 'x'), "ab" + std::string(38, ' '), "ab\033[38X"},
      // An underlined or reversed blank shows more than its background.
      {"xterm without colours", 0x01, std::string(40, 'x'), "ab" + std::string(38, ' '), "ab \033[37b"},
      {"xterm without colours", 0x70, std::string(40, 'x'), "ab" + std::string(38, ' '), "ab \033[37b"},
  };
  std::vector<Terminal> terminals = Terminals();
  for (const Case& c : cases) {
    const Terminal& t = Named(terminals, c.TerminalName);
    Link link(t);
    CellBuffer b({80, 25});
    Fill(b, 0, 5, 79, 5, {' ', c.Attr});
    b.At(70, 5) = {'|', c.Attr};
    Text(b, 10, 5, c.Before, c.Attr);
    link.Send(b);
    Text(b, 10, 5, c.After, c.Attr);
    std::string bytes = link.Send(b);
    std::string move = "\033[6;11H";
    ASSERT_EQ(bytes.substr(0, move.size()), move) << c.TerminalName << ": " << Printable(bytes);
    std::size_t text = move.size();
    if (bytes.compare(text, 2, "\033[") == 0) text = bytes.find('m', text) + 1;  // the row's colours
    EXPECT_EQ(bytes.substr(text), c.Expected)
        << c.TerminalName << ", attribute " << int{c.Attr} << ": " << Printable(bytes);
    EXPECT_TRUE(Shows(t, link.Replay, b, {})) << c.TerminalName;
  }
}

// Cells between two changes may be written again instead of a move: only
// where that leaves them looking as they did.
TEST(FrameEncoder, CellsWrittenAgainInsteadOfAMoveLookAsBefore) {
  struct Case {
    const char* TerminalName;
    std::string Before, After;  // a row at column 10
  };
  const Case cases[] = {
      {"xterm-256color in the C locale", "x\xC4y", "a\xC4" "b"},
      {"xterm-256color in the C locale", "\xC4" "a\xC4", "\xB3" "a\xB3"},
      {"linux", "x\xC4y", "a\xC4" "b"},
      {"linux", "\xC4" "a\xC4", "\xB3" "a\xB3"},
      {"xterm-256color", "x\xC4y", "a\xC4" "b"},
      {"xterm-256color", "xyz", "ayb"},
  };
  std::vector<Terminal> terminals = Terminals();
  for (const Case& c : cases) {
    const Terminal& t = Named(terminals, c.TerminalName);
    Link link(t);
    CellBuffer b({80, 25});
    Text(b, 10, 5, c.Before, 0x07);
    link.Send(b);
    Text(b, 10, 5, c.After, 0x07);
    std::string bytes = link.Send(b);
    EXPECT_TRUE(Shows(t, link.Replay, b, {})) << c.TerminalName << ": " << Printable(bytes);
  }
}

// Past the last column the terminals disagree where the cursor is (waiting
// at the margin, on the next row, or staying): the next move must not guess.
TEST(FrameEncoder, AfterTheLastColumnTheCursorIsFoundAgain) {
  std::vector<Terminal> terminals = Terminals();
  for (const char* name : {"xterm-256color", "ansi (am without xenl)", "vt100", "linux"}) {
    const Terminal& t = Named(terminals, name);
    Link link(t);
    CellBuffer b({80, 25});
    link.Send(b);
    b.At(79, 5) = {'a', 0x07};
    CursorState cursor{{10, 5}, true, false};
    link.Send(b, cursor);
    EXPECT_TRUE(Shows(t, link.Replay, b, cursor)) << name;
    b.At(79, 6) = {'b', 0x07};
    b.At(1, 7) = {'c', 0x07};
    cursor.Where = {0, 8};
    link.Send(b, cursor);
    EXPECT_TRUE(Shows(t, link.Replay, b, cursor)) << name;
    b.At(79, 8) = {'d', 0x07};
    cursor.Where = {75, 8};
    link.Send(b, cursor);
    EXPECT_TRUE(Shows(t, link.Replay, b, cursor)) << name;
  }
}

TEST(FrameEncoder, AFrameOfAnotherSizeOrAfterInvalidateIsSentWhole) {
  TerminalCapabilities plainSgr0 = Entry("xterm-256color");
  plainSgr0.Sgr0 = "\033[m";  // leaves the character set alone
  const Terminal terminals[] = {
      Xterm(),
      {"xterm-256color in the C locale, sgr0 without rmacs", plainSgr0, ColorDepth::Sixteen, false},
      {"linux", Entry("linux"), ColorDepth::Eight, false},
  };
  for (const Terminal& t : terminals)
    for (bool resize : {false, true}) {
      Link link(t);
      CellBuffer b = Desktop();
      link.Send(b);
      Size size{80, 25};
      if (resize) {
        size = {80, 24};
        b.Resize(size);
      } else {
        link.Encoder.Invalidate();
        // Meanwhile another program showed the cursor and left line drawing on.
        link.Replay.Feed("\033[?25h" + t.Caps.Smacs);
      }
      link.Replay.Resize(size);
      std::string bytes = link.Send(b);
      EXPECT_EQ(bytes.rfind(t.Caps.Sgr0, 0), 0u) << Printable(bytes.substr(0, 20));
      EXPECT_NE(bytes.find(t.Caps.Clear), std::string::npos);
      EXPECT_TRUE(Shows(t, link.Replay, b, {})) << t.Name << (resize ? ", resized" : ", invalidated");
      EXPECT_EQ(link.Send(b), "");
    }
}

TEST(FrameEncoder, TheCursorIsPlacedLastAndSentOnlyWhenItChanges) {
  struct Step {
    CursorState Cursor;
    std::string_view Expected;
    std::vector<std::pair<Point, Cell>> Changes = {};
  };
  const Step steps[] = {
      {{{10, 5}, true, false}, "\033[6;11H\033[?12l\033[?25h"},  // cnorm: the underline
      {{{10, 5}, true, false}, ""},
      {{{10, 5}, true, true}, "\033[?12;25h"},  // cvvis: the block
      {{{11, 5}, true, true}, " "},             // a blank written again is shorter than a move
      {{{11, 5}, false, true}, "\033[?25l"},
      {{{80, 5}, true, false}, ""},             // outside: stays hidden
      {{{0, 0}, true, true}, "\033[H\033[?12l\033[?25h\033[?12;25h"},
      {{{0, 0}, false, false}, "\033[?25l"},
      // A cell, then the cursor a little way back: last, by backspaces.
      {{{18, 5}, true, false}, "\033[6;21HQ\b\b\b\033[?12l\033[?25h", {{{20, 5}, {'Q', 0x07}}}},
      {{{18, 5}, true, false}, ""},
      // Two blanks written again are shorter than a move too; the row below
      // is reached by a line feed, which keeps the column, and a backspace.
      {{{18, 5}, true, false}, "  R\n\bS\033[6;19H", {{{20, 5}, {'R', 0x07}}, {{20, 6}, {'S', 0x07}}}},
  };
  Terminal t = Xterm();
  Link link(t);
  CellBuffer b({80, 25});
  std::string first = link.Send(b);
  EXPECT_EQ(first.substr(first.size() - 6), "\033[?25l") << "hidden at first";
  for (const Step& s : steps) {
    for (auto [where, cell] : s.Changes) b.At(where.X, where.Y) = cell;
    std::string bytes = link.Send(b, s.Cursor);
    EXPECT_EQ(bytes, s.Expected) << Printable(bytes);
    EXPECT_TRUE(Shows(t, link.Replay, b, s.Cursor));
  }
}

TEST(FrameEncoder, ABlockCursorFromHiddenIsShownWhereVeryVisibleDoesNotShowIt) {
  std::vector<Terminal> terminals = Terminals();
  const Terminal& t = Named(terminals, "screen");
  Link link(t);
  CellBuffer b({80, 25});
  link.Send(b);
  CursorState block{{3, 3}, true, true};
  link.Send(b, block);
  EXPECT_TRUE(link.Replay.CursorVisible());
  EXPECT_TRUE(link.Replay.CursorVeryVisible());
  EXPECT_TRUE(Shows(t, link.Replay, b, block));
}

// ---- Bytes ------------------------------------------------------------------

int Utf8Length(char32_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4; }

// The shortest SGR sequence that takes the terminal from `from` to `to`,
// in the ANSI vocabulary: one sequence, parameters joined, attributes
// turned off by a reset or each by its own code.
int ShortestSgr(const TerminalStyle& from, const TerminalStyle& to) {
  auto parameters = [&](const TerminalStyle& base, int& count) {
    int length = 0;
    count = 0;
    for (auto [on, before] : {std::pair{to.Bold, base.Bold}, {to.Blink, base.Blink}, {to.Underline, base.Underline},
                              {to.Reverse, base.Reverse}})
      if (on && !before) length += 1, ++count;
    if (to.Foreground >= 0 && to.Foreground != base.Foreground) length += 2, ++count;
    if (to.Background >= 0 && to.Background != base.Background) length += 2, ++count;
    return length + std::max(0, count - 1);
  };
  int count = 0;
  int afterReset = parameters(TerminalStyle{}, count);
  int best = 3 + (count > 0 ? 2 + afterReset : 0);
  // From the pen as it is: what goes off by its own code (22, 25, 24, 27).
  int changes = parameters(from, count);
  for (auto [before, after] : {std::pair{from.Bold, to.Bold}, {from.Blink, to.Blink},
                               {from.Underline, to.Underline}, {from.Reverse, to.Reverse}})
    if (before && !after) changes += 2 + (count++ > 0 ? 1 : 0);
  return std::min(best, 3 + changes);
}

bool SameInk(const TerminalStyle& a, const TerminalStyle& b) {
  return a.Foreground == b.Foreground && a.Background == b.Background && a.Bold == b.Bold && a.Blink == b.Blink &&
         a.Underline == b.Underline && a.Reverse == b.Reverse;
}

// The floor of a full repaint: the glyph bytes of every cell, one shortest
// SGR for each change of style between neighbours in reading order (and
// for the first cell), and the shortest move to each row's start (\r\n).
std::size_t RepaintFloor(const CellBuffer& b, ColorDepth depth, bool utf8) {
  std::size_t bytes = 0;
  TerminalStyle pen;
  Size size = b.GetSize();
  for (int y = 0; y < size.Rows; ++y)
    for (int x = 0; x < size.Columns; ++x) {
      TerminalStyle s = StyleFor(b.At(x, y).Attr, depth);
      std::uint8_t ch = s.Invisible ? ' ' : b.At(x, y).Char;
      bytes += utf8 ? Utf8Length(Cp437ToUnicode(ch)) : 1;
      if ((x == 0 && y == 0) || !SameInk(pen, s)) bytes += ShortestSgr(pen, s);
      pen = s;
    }
  return bytes + 2 * (size.Rows - 1);
}

TEST(FrameEncoder, AFullRepaintCostsAtMostAFifthMoreThanItsFloor) {
  TerminalCapabilities noRep = Entry("xterm-256color");
  noRep.Rep.clear();
  const Terminal terminals[] = {
      Xterm(),
      {"xterm-256color without rep", noRep, ColorDepth::Sixteen, true},
      {"xterm", Entry("xterm"), ColorDepth::Eight, true},
      {"xterm without colours", Entry("xterm"), ColorDepth::None, true},
      {"linux", Entry("linux"), ColorDepth::Eight, false},
  };
  const std::pair<const char*, CellBuffer> screens[] = {
      {"a window on the desktop", Desktop()},
      {"the program's desktop", FromProgram(kDesktopScreen)},
      {"the program's course page", FromProgram(kCourseScreen)},
  };
  for (const auto& [name, screen] : screens)
    for (const Terminal& t : terminals) {
      Link link(t);
      std::string bytes = link.Send(screen);
      ASSERT_TRUE(Shows(t, link.Replay, screen, {}));
      std::size_t floor = RepaintFloor(screen, t.Depth, t.Utf8);
      double ratio = static_cast<double>(bytes.size()) / static_cast<double>(floor);
      std::printf("full repaint of %s, %s: %zu bytes, floor %zu, ratio %.3f\n", name, t.Name.c_str(), bytes.size(),
                  floor, ratio);
      EXPECT_LE(ratio, 1.2) << name << ", " << t.Name;
    }
}

TEST(FrameEncoder, NoAttributeResetTrailsAFrame) {
  Terminal t = Xterm();
  Link link(t);
  CellBuffer b = Desktop();
  std::string bytes = link.Send(b);
  // Only the one at the start: no colour or attribute is turned off in this picture.
  EXPECT_EQ(bytes.find(t.Caps.Sgr0, 1), std::string::npos);
  EXPECT_EQ(bytes.find("\033[0;"), std::string::npos);
  EXPECT_EQ(bytes.find("\033[m"), bytes.find(t.Caps.Sgr0) + 3);
  b.At(40, 10) = {'X', 0x1E};
  bytes = link.Send(b);
  EXPECT_EQ(bytes.find("\033[m"), std::string::npos) << Printable(bytes);
  EXPECT_EQ(bytes.back(), 'X');
}

TEST(FrameEncoder, AnAttributeGoesOffByItsOwnCodeWhereTheTerminalHasOne) {
  struct Case {
    const char* TerminalName;
    std::uint8_t From, To;
    std::string_view Sgr;
  };
  const Case cases[] = {
      {"xterm", 0x1F, 0x17, "\033[22m"},  // 8 colours: bright is bold
      {"xterm", 0x9F, 0x1F, "\033[25m"},
      {"xterm-256color", 0x9F, 0x1E, "\033[25;93m"},
      {"xterm without colours", 0x09, 0x01, "\033[22m"},  // bold underline to underline
      // A reset where it is shorter: to the plain style, or when the rest is short.
      {"xterm without colours", 0x01, 0x07, "\033[m"},
      {"xterm without colours", 0x70, 0x07, "\033[m"},
      {"xterm without colours", 0x0F, 0x01, "\033[0;4m"},
      {"linux", 0x1F, 0x17, "\033[22m"},
      // A terminal of before colours: a reset, joined where its sgr0 is ESC [ m.
      {"vt100", 0x0F, 0x07, "\033[m"},
      {"vt100", 0x0F, 0x01, "\033[0;4m"},
      {"unjoinable SGR strings", 0x9F, 0x1F, "\033(B\033[m\033[39m\033[97m\033[49m\033[44m"},
  };
  std::vector<Terminal> terminals = Terminals();
  for (const Case& c : cases) {
    const Terminal& t = Named(terminals, c.TerminalName);
    Link link(t);
    CellBuffer b({80, 25});
    link.Send(b);
    b.At(5, 5) = {'a', c.From};
    b.At(6, 5) = {'b', c.To};
    std::string bytes = link.Send(b);
    std::string tail = std::string(c.Sgr) + "b";
    EXPECT_TRUE(bytes.size() >= tail.size() && bytes.compare(bytes.size() - tail.size(), tail.size(), tail) == 0)
        << c.TerminalName << ": " << Printable(bytes);
    EXPECT_TRUE(Shows(t, link.Replay, b, {}));
  }
}

TEST(FrameEncoder, SmallChangesCostACursorMoveTheColoursThatChangeAndTheGlyphs) {
  struct Step {
    std::vector<std::pair<Point, Cell>> Changes;
    std::string_view Expected;
  };
  const Step steps[] = {
      // The clock's last digit, in the menu bar's colours, which the status line left set.
      {{{{79, 0}, {'7', 0x70}}}, "\033[1;80H7"},
      // Again: the cursor waits after the last column of that row.
      {{{{79, 0}, {'8', 0x70}}}, "\033[80G8"},
      {{{{78, 0}, {'0', 0x70}}, {{79, 0}, {'0', 0x70}}}, "\033[79G00"},
      // Another colour: foreground and background in one sequence.
      {{{{20, 10}, {'X', 0x1E}}}, "\033[11;21H\033[93;44mX"},
      // One cell on: a short move. The same background: the foreground
      // alone. A gap of one unchanged cell: written again, shorter than a move.
      {{{{22, 10}, {'Y', 0x1F}}, {{24, 10}, {'Z', 0x1F}}}, "\033[C\033[97mYaZ"},
      // Both colours change: one sequence, in the short forms (31, 47).
      {{{{0, 24}, {'!', 0x74}}}, "\033[25;1H\033[31;47m!"},
  };
  Terminal t = Xterm();
  Link link(t);
  CellBuffer b = Desktop();
  link.Send(b);
  for (const Step& s : steps) {
    for (auto [where, cell] : s.Changes) b.At(where.X, where.Y) = cell;
    std::string bytes = link.Send(b);
    EXPECT_EQ(bytes, s.Expected) << Printable(bytes);
    EXPECT_TRUE(Shows(t, link.Replay, b, {}));
  }
}

}  // namespace
}  // namespace textscreen
