// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/input_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/screen/cp437.h"
#include "platform/screen/keys.h"

namespace textscreen {
namespace {

constexpr int kTermUp = 1000;
constexpr int kTermCtrlPgDn = 1001;
constexpr int kTermKeypad7 = 1002;

// A decoder over a small key table, fed from a string of characters; "~T"
// in the input stands for a timeout.
class Decoder {
 public:
  Decoder()
      : decoder_({{kTermUp, {NamedKey::Up, 0}},
                  {kTermCtrlPgDn, {NamedKey::PgDn, kbCtrlShift}},
                  {kTermKeypad7, {NamedKey::Enter, 0, '7'}}}) {}

  std::vector<DecodedInput> Feed(std::u32string_view input) {
    std::vector<DecodedInput> out;
    for (std::size_t i = 0; i < input.size(); ++i) {
      if (input[i] == U'~' && i + 1 < input.size() && input[i + 1] == U'T') {
        decoder_.Feed(RawInput::OfTimeout(), out);
        ++i;
      } else {
        decoder_.Feed(RawInput::OfChar(input[i]), out);
      }
    }
    return out;
  }
  std::vector<DecodedInput> FeedKey(int key) {
    std::vector<DecodedInput> out;
    decoder_.Feed(RawInput::OfKey(key), out);
    return out;
  }
  bool Pending() const { return decoder_.PendingTimeoutMs().has_value(); }
  std::optional<int> PendingMs() const { return decoder_.PendingTimeoutMs(); }

 private:
  InputDecoder decoder_;
};

std::vector<KeyStroke> Keys(const std::vector<DecodedInput>& in) {
  std::vector<KeyStroke> keys;
  for (const auto& d : in)
    if (d.Type == DecodedInput::Kind::Key) keys.push_back(d.Key);
  return keys;
}

struct KeyCase {
  const char* Name;
  std::u32string Input;
  std::vector<KeyStroke> Expected;
};

class DecodesKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DecodesKeys, ToPcKeyCodes) {
  Decoder d;
  EXPECT_EQ(Keys(d.Feed(GetParam().Input)), GetParam().Expected) << GetParam().Name;
  EXPECT_FALSE(d.Pending());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, DecodesKeys, ::testing::Values(
    KeyCase{"plain letter", U"a", {{0x1E61, 0}}},
    KeyCase{"capital letter", U"A", {{0x1E41, kbLeftShift}}},
    KeyCase{"digit and punctuation", U"1.", {{0x0231, 0}, {0x342E, 0}}},
    KeyCase{"space", U" ", {{kbSpace, 0}}},
    KeyCase{"enter is CR", U"\r", {{kbEnter, 0}}},
    KeyCase{"ctrl-enter is LF", U"\n", {{kbCtrlEnter, kbCtrlShift}}},
    KeyCase{"tab", U"\t", {{kbTab, 0}}},
    KeyCase{"backspace as DEL", U"\x7f", {{kbBack, 0}}},
    KeyCase{"backspace as BS", U"\b", {{kbBack, 0}}},
    KeyCase{"ctrl-c arrives as a key", U"\x03", {{kbCtrlC, kbCtrlShift}}},
    KeyCase{"ctrl-q", U"\x11", {{kbCtrlQ, kbCtrlShift}}},
    KeyCase{"code page 437 letter", U"é", {{0x0082, 0}}},
    KeyCase{"character outside code page 437 is dropped", U"€x", {{0x2D78, 0}}},
    KeyCase{"lone esc after the timeout", U"\x1b~T", {{kbEsc, 0}}},
    KeyCase{"esc esc then a pause is still one esc", U"\x1b\x1b~T", {{kbEsc, 0}}},
    KeyCase{"esc esc then a pause then a letter is esc and the letter", U"\x1b\x1b~Tx", {{kbEsc, 0}, {0x2D78, 0}}},
    KeyCase{"esc then alt-x sent as one burst", U"\x1b\x1bx", {{kbEsc, 0}, {kbAltX, kbAltShift}}},
    KeyCase{"three escs: one now, the third waits", U"\x1b\x1b\x1b~T", {{kbEsc, 0}, {kbEsc, 0}}},
    KeyCase{"esc esc then esc 1", U"\x1b\x1b\x1b" U"1", {{kbEsc, 0}, {kbF1, 0}}},
    KeyCase{"four escs are two", U"\x1b\x1b\x1b\x1b~T", {{kbEsc, 0}, {kbEsc, 0}}},
    KeyCase{"esc then a sequence keeps the sequence", U"\x1b\x1bOQ", {{kbEsc, 0}, {kbF2, 0}}},
    KeyCase{"esc then an escaped sequence", U"\x1b\x1b[6;5~", {{kbEsc, 0}, {kbCtrlPgDn, kbCtrlShift}}},
    KeyCase{"esc 1 is F1", U"\x1b" U"1", {{kbF1, 0}}},
    KeyCase{"esc 9 is F9", U"\x1b" U"9", {{kbF9, 0}}},
    KeyCase{"esc 0 is F10", U"\x1b" U"0", {{kbF10, 0}}},
    KeyCase{"alt-x", U"\x1bx", {{kbAltX, kbAltShift}}},
    KeyCase{"alt-shift-x", U"\x1bX", {{kbAltX, kbAltShift | kbLeftShift}}},
    KeyCase{"alt-space", U"\x1b ", {{kbAltSpace, kbAltShift}}},
    KeyCase{"alt-minus", U"\x1b-", {{kbAltMinus, kbAltShift}}},
    KeyCase{"esc then a character without alt code", U"\x1b#", {{kbEsc, 0}, {0x0423, 0}}},
    KeyCase{"ctrl-pgdn", U"\x1b[6;5~", {{kbCtrlPgDn, kbCtrlShift}}},
    KeyCase{"ctrl-pgup", U"\x1b[5;5~", {{kbCtrlPgUp, kbCtrlShift}}},
    KeyCase{"pgdn", U"\x1b[6~", {{kbPgDn, 0}}},
    KeyCase{"shift-up", U"\x1b[1;2A", {{kbUp, kbLeftShift}}},
    KeyCase{"ctrl-left", U"\x1b[1;5D", {{kbCtrlLeft, kbCtrlShift}}},
    KeyCase{"alt-down", U"\x1b[1;3B", {{kbAltDown, kbAltShift}}},
    KeyCase{"shift-del", U"\x1b[3;2~", {{kbShiftDel, kbLeftShift}}},
    KeyCase{"F5", U"\x1b[15~", {{kbF5, 0}}},
    KeyCase{"ctrl-F5", U"\x1b[15;5~", {{kbCtrlF5, kbCtrlShift}}},
    KeyCase{"shift-F10", U"\x1b[21;2~", {{kbShiftF10, kbLeftShift}}},
    KeyCase{"alt-F3", U"\x1b[13;3~", {{kbAltF3, kbAltShift}}},
    KeyCase{"F12", U"\x1b[24~", {{kbF12, 0}}},
    KeyCase{"shift-tab", U"\x1b[Z", {{kbShiftTab, kbLeftShift}}},
    KeyCase{"F1 as SS3", U"\x1bOP", {{kbF1, 0}}},
    KeyCase{"home as SS3", U"\x1bOH", {{kbHome, 0}}},
    KeyCase{"linux console F3", U"\x1b[[C", {{kbF3, 0}}},
    KeyCase{"alt-shift-O after the timeout", U"\x1bO~T", {{kbAltO, kbAltShift | kbLeftShift}}},
    KeyCase{"unknown sequence is dropped whole", U"\x1b[99;9yz", {{0x2C7A, 0}}},
    KeyCase{"unfinished sequence is dropped on timeout", U"\x1b[1;5~Tq", {{0x1071, 0}}},
    KeyCase{"keypad digits", U"\x1bOp\x1bOq\x1bOu\x1bOy", {{0x0B30, 0}, {0x0231, 0}, {0x0635, 0}, {0x0A39, 0}}},
    KeyCase{"keypad operators", U"\x1bOk\x1bOm\x1bOj\x1bOo", {{0x0D2B, 0}, {0x0C2D, 0}, {0x092A, 0}, {0x352F, 0}}},
    KeyCase{"keypad point and enter", U"\x1bOn\x1bOM", {{0x342E, 0}, {kbEnter, 0}}},
    KeyCase{"bracketed paste is swallowed", U"\x1b[200~hello\x1b\x1b[201~x", {{0x2D78, 0}}},
    KeyCase{"paste holding other sequences", U"\x1b[200~a\x1b[6;5~b\x1b[201~", {}},
    KeyCase{"a paste whose end never comes is given up", U"\x1b[200~abc~Tx", {{0x2D78, 0}}}
), [](const ::testing::TestParamInfo<KeyCase>& param) {
  std::string name = param.param.Name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});
// clang-format on

// Esc and a digit are F1..F10 (0 is F10) whether a person types them one
// after the other inside the Esc window or a terminal sends them together
// (VTE terminals' Alt-digit); after the window they are Esc and the digit.
TEST(InputDecoder, EscThenADigitIsAFunctionKey) {
  const std::string digits = "1234567890";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const std::uint16_t fKey = i < 9 ? static_cast<std::uint16_t>(kbF1 + i * 0x100) : kbF10;
    const char32_t digit = static_cast<char32_t>(digits[i]);
    InputDecoder typed({}, 300);
    std::vector<DecodedInput> out;
    typed.Feed(RawInput::OfChar(27), out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(typed.PendingTimeoutMs(), 300) << "Esc waits for the digit";
    typed.Feed(RawInput::OfLoneChar(digit), out);
    EXPECT_EQ(Keys(out), (std::vector<KeyStroke>{{fKey, 0}})) << digits[i];
    EXPECT_FALSE(typed.PendingTimeoutMs());

    Decoder together;
    EXPECT_EQ(Keys(together.Feed(std::u32string{U'\x1b', digit})), (std::vector<KeyStroke>{{fKey, 0}})) << digits[i];

    Decoder late;
    auto keys = Keys(late.Feed(std::u32string{U'\x1b', U'~', U'T', digit}));
    ASSERT_EQ(keys.size(), 2u) << digits[i];
    EXPECT_EQ(keys[0], (KeyStroke{kbEsc, 0}));
    EXPECT_EQ(keys[1], KeyForChar(static_cast<std::uint8_t>(digit)));
  }
}

// A terminal whose Alt sets the eighth bit sends Alt-s as U+00F3. That is
// Alt-S only where the description says the terminal has such a meta key,
// and only when the character came alone: inside a burst (an unbracketed
// paste) or from another terminal it is the character typed.
struct EighthBitCase {
  const char* Name;
  MetaKey Meta;
  bool Alone;
  char32_t Char;
  KeyStroke Expected;
};

TEST(InputDecoder, EighthBitAltOnlyForALoneCharacterWithAMetaKey) {
  const KeyStroke oAcute = KeyForChar(*UnicodeToCp437(U'\u00F3'));
  const EighthBitCase cases[] = {
      {"alt-s", MetaKey::EighthBit, true, U'\u00F3', *AltKeyForChar('s')},
      {"alt-p", MetaKey::EighthBit, true, U'\u00F0', *AltKeyForChar('p')},
      {"alt-x", MetaKey::EighthBit, true, U'\u00F8', *AltKeyForChar('x')},
      {"alt-a, the first letter", MetaKey::EighthBit, true, U'\u00E1', *AltKeyForChar('a')},
      {"alt-z, the last letter", MetaKey::EighthBit, true, U'\u00FA', *AltKeyForChar('z')},
      {"a character before the letters is typed", MetaKey::EighthBit, true, U'\u00E0',
       KeyForChar(*UnicodeToCp437(U'\u00E0'))},
      {"in a burst it is typed", MetaKey::EighthBit, false, U'\u00F3', oAcute},
      {"without a meta key it is typed", MetaKey::EscPrefix, true, U'\u00F3', oAcute},
  };
  for (const EighthBitCase& c : cases) {
    InputDecoder decoder({}, 300, c.Meta);
    std::vector<DecodedInput> out;
    decoder.Feed(c.Alone ? RawInput::OfLoneChar(c.Char) : RawInput::OfChar(c.Char), out);
    EXPECT_EQ(Keys(out), (std::vector<KeyStroke>{c.Expected})) << c.Name;
  }
}

TEST(InputDecoder, EighthBitAltIsNotTakenInsideAPaste) {
  InputDecoder decoder({}, 300, MetaKey::EighthBit);
  std::vector<DecodedInput> out;
  for (char32_t c : std::u32string(U"\x1b[200~")) decoder.Feed(RawInput::OfChar(c), out);
  decoder.Feed(RawInput::OfLoneChar(U'\u00F8'), out);  // Alt-X would quit
  for (char32_t c : std::u32string(U"\x1b[201~")) decoder.Feed(RawInput::OfChar(c), out);
  EXPECT_TRUE(out.empty());
}

TEST(InputDecoder, TerminalKeysUseTheTable) {
  Decoder d;
  EXPECT_EQ(Keys(d.FeedKey(kTermUp)), (std::vector<KeyStroke>{{kbUp, 0}}));
  EXPECT_EQ(Keys(d.FeedKey(kTermCtrlPgDn)), (std::vector<KeyStroke>{{kbCtrlPgDn, kbCtrlShift}}));
  EXPECT_TRUE(d.FeedKey(4242).empty());
}

TEST(InputDecoder, KeypadKeysFromTheTableTypeTheirCharacter) {
  Decoder d;
  EXPECT_EQ(Keys(d.FeedKey(kTermKeypad7)), Keys(d.Feed(U"7")));
}

TEST(InputDecoder, KeypadKeysTypeWhatTheMainKeyboardTypes) {
  for (char c : std::string("0123456789+-*/.")) {
    Decoder d;
    std::u32string ss3 = U"\x1bO";
    for (char f : std::string("pqrstuvwxyzkmjon"))
      if (KeypadCharForSs3(f) == c) ss3 += static_cast<char32_t>(f);
    ASSERT_EQ(ss3.size(), 3u) << c;
    EXPECT_EQ(Keys(d.Feed(ss3)), Keys(d.Feed(std::u32string(1, static_cast<char32_t>(c))))) << c;
  }
}

TEST(InputDecoder, CtrlLAsksForARedraw) {
  Decoder d;
  auto out = d.Feed(U"\x0c");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Type, DecodedInput::Kind::Redraw);
}

TEST(InputDecoder, EscWaitsForAPersonAndSequencesForATerminal) {
  InputDecoder decoder({}, 300);
  std::vector<DecodedInput> out;
  decoder.Feed(RawInput::OfChar(27), out);
  EXPECT_EQ(decoder.PendingTimeoutMs(), 300);
  decoder.Feed(RawInput::OfChar('['), out);
  EXPECT_EQ(decoder.PendingTimeoutMs(), InputDecoder::kSequenceTimeoutMs);
  decoder.Feed(RawInput::OfChar('A'), out);
  decoder.Feed(RawInput::OfChar(27), out);
  decoder.Feed(RawInput::OfChar(27), out);
  // Esc twice gives its one Esc at once; only a terminal's sequence may follow.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].Key, (KeyStroke{kbEsc, 0}));
  EXPECT_EQ(decoder.PendingTimeoutMs(), InputDecoder::kSequenceTimeoutMs);
}

TEST(EscapeWindowFromSetting, TakesWholeMillisecondsElseTheDefault) {
  struct Case {
    std::optional<std::string> Value;
    int Expected;
  };
  for (const Case& c : {Case{std::nullopt, 300}, Case{"", 300}, Case{"25", 25}, Case{"0", 0}, Case{"1000", 1000},
                        Case{"-5", 300}, Case{"abc", 300}, Case{"12ms", 300}, Case{"99999", 300}})
    EXPECT_EQ(EscapeWindowFromSetting(c.Value), c.Expected) << c.Value.value_or("(unset)");
}

TEST(InputDecoder, EscBeforeATerminalKeyIsEscThenTheKey) {
  Decoder d;
  d.Feed(U"\x1b");
  EXPECT_EQ(Keys(d.FeedKey(kTermUp)), (std::vector<KeyStroke>{{kbEsc, 0}, {kbUp, 0}}));
}

TEST(InputDecoder, PendingOnlyInsideASequence) {
  Decoder d;
  EXPECT_FALSE(d.Pending());
  d.Feed(U"\x1b");
  EXPECT_TRUE(d.Pending());
  d.Feed(U"[1;");
  EXPECT_TRUE(d.Pending());
  d.Feed(U"5A");
  EXPECT_FALSE(d.Pending());
}

TEST(InputDecoder, CtrlZAsksForSuspend) {
  Decoder d;
  auto out = d.Feed(U"\x1a");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Type, DecodedInput::Kind::Suspend);
}

std::vector<MouseReport> Mice(const std::vector<DecodedInput>& in) {
  std::vector<MouseReport> m;
  for (const auto& d : in)
    if (d.Type == DecodedInput::Kind::Mouse) m.push_back(d.Mouse);
  return m;
}

TEST(InputDecoder, SgrMouseReports) {
  using A = MouseReport::Action;
  Decoder d;
  auto m = Mice(d.Feed(U"\x1b[<0;11;6M\x1b[<32;12;6M\x1b[<0;12;6m\x1b[<2;300;2M\x1b[<20;1;1M\x1b[<65;5;5M"));
  ASSERT_EQ(m.size(), 6u);
  EXPECT_EQ(m[0], (MouseReport{A::Press, 0, {10, 5}, 0}));
  EXPECT_EQ(m[1], (MouseReport{A::Motion, 0, {11, 5}, 0}));
  EXPECT_EQ(m[2], (MouseReport{A::Release, 0, {11, 5}, 0}));
  EXPECT_EQ(m[3], (MouseReport{A::Press, 2, {299, 1}, 0}));  // right button, far past column 223
  EXPECT_EQ(m[4], (MouseReport{A::Press, 0, {0, 0}, kbCtrlShift | kbLeftShift}));
  EXPECT_EQ(m[5].What, A::WheelDown);
}

TEST(InputDecoder, MalformedMouseReportsAreDropped) {
  Decoder d;
  EXPECT_TRUE(d.Feed(U"\x1b[<0;0;6M\x1b[<0;5M\x1b[<0;5;5;5M\x1b[<66;5;5M").empty());
  EXPECT_FALSE(d.Pending());
}

TEST(InputDecoder, OverlongSequenceIsAbandoned) {
  Decoder d;
  std::u32string input = U"\x1b[";
  input.append(100, U'1');
  input += U"~q";
  auto keys = Keys(d.Feed(input));
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), (KeyStroke{0x1071, 0}));
}

TEST(ShiftForXtermModifier, MapsModifierDigits) {
  EXPECT_EQ(ShiftForXtermModifier(0), 0);
  EXPECT_EQ(ShiftForXtermModifier(1), 0);
  EXPECT_EQ(ShiftForXtermModifier(2), kbLeftShift);
  EXPECT_EQ(ShiftForXtermModifier(3), kbAltShift);
  EXPECT_EQ(ShiftForXtermModifier(5), kbCtrlShift);
  EXPECT_EQ(ShiftForXtermModifier(8), kbCtrlShift | kbAltShift | kbLeftShift);
}

}  // namespace
}  // namespace textscreen
