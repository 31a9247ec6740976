// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Turns what a terminal sends into keys and mouse reports. The terminal
// library has already decoded the sequences its terminal description knows;
// the rest arrives here character by character: Esc prefixes (Alt+key,
// Esc+digit for F1-F10), xterm-style sequences the description lacks (the
// application keypad among them), SGR mouse reports, Ctrl-L (a request to
// redraw) and bracketed paste (which is swallowed whole so that pasted text
// can never fire hot keys).
//
// Esc waits for the key after it for a person's time, not a terminal's:
// Esc then 1 is F1 when typed by hand. Esc pressed twice gives one Esc at
// once. Terminals that send Alt as an Esc prefix send both bytes together,
// so they never notice the wait. Terminals whose Alt sets the eighth bit
// instead (Alt-s arrives as U+00F3) are understood too, for a character
// that arrives alone: in a burst it is taken as typed.
//
// Pure and single-threaded: the caller feeds it input and, while
// PendingTimeoutMs() says so, feeds Timeout after waiting that long.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/screen/input_event.h"
#include "platform/screen/key_codes.h"

namespace textscreen {

struct RawInput {
  enum class Kind { Char, TerminalKey, Timeout };
  Kind Type = Kind::Timeout;
  char32_t Char = 0;     // Char: a Unicode code point
  int TerminalKey = 0;   // TerminalKey: the terminal library's key number
  bool Alone = false;    // Char: the only thing the terminal sent at the time

  static RawInput OfChar(char32_t c) { return {Kind::Char, c, 0, false}; }
  static RawInput OfLoneChar(char32_t c) { return {Kind::Char, c, 0, true}; }
  static RawInput OfKey(int key) { return {Kind::TerminalKey, 0, key, false}; }
  static RawInput OfTimeout() { return {}; }
};

// How the terminal sends a key typed with Alt held: with Esc before it, or
// (its description's "km" flag) possibly with the character's eighth bit set.
enum class MetaKey { EscPrefix, EighthBit };

// A mouse report as the terminal made it, before double clicks and repeats.
struct MouseReport {
  enum class Action { Press, Release, Motion, WheelUp, WheelDown };
  Action What = Action::Motion;
  int Button = 0;          // Press and Release: 0 left, 1 middle, 2 right
  Point Where;             // 0-based cell
  std::uint8_t Shift = 0;  // shift-state bits held with it

  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

struct DecodedInput {
  enum class Kind { Key, Mouse, Suspend, Redraw };
  Kind Type = Kind::Key;
  KeyStroke Key;
  MouseReport Mouse;

  friend bool operator==(const DecodedInput&, const DecodedInput&) = default;
};

// What the terminal library's key numbers mean.
struct TerminalKeyMeaning {
  NamedKey Key;
  std::uint8_t Shift = 0;
  char Typed = 0;  // a keypad key that types this character instead of Key
};
using TerminalKeyMap = std::unordered_map<int, TerminalKeyMeaning>;

class InputDecoder {
 public:
  // How long a lone Esc waits for the key a person types after it.
  static constexpr int kDefaultEscapeWindowMs = 300;
  // How long the rest of a sequence that a terminal sends may take.
  static constexpr int kSequenceTimeoutMs = 25;
  // A paste whose end marker never comes is given up after this long.
  static constexpr int kPasteTimeoutMs = 1000;

  explicit InputDecoder(TerminalKeyMap keys, int escapeWindowMs = kDefaultEscapeWindowMs,
                        MetaKey meta = MetaKey::EscPrefix)
      : keys_(std::move(keys)), escapeWindowMs_(escapeWindowMs), meta_(meta) {}

  // Feeds one input; appends whatever it completes to `out`.
  void Feed(const RawInput& in, std::vector<DecodedInput>& out);

  // How long to wait for the rest of a sequence before feeding Timeout;
  // nothing when no sequence is open.
  std::optional<int> PendingTimeoutMs() const;

 private:
  // SecondEscape: Esc Esc has given its one Esc; a sequence may still follow
  // at terminal speed (Esc and then a key that the terminal sends as one).
  enum class State { Ground, Escape, SecondEscape, Csi, Ss3, X10Mouse, LinuxFunction, Paste, PasteEscape, PasteCsi };

  void Ground(const RawInput& in, std::vector<DecodedInput>& out);
  void Escape(const RawInput& in, std::vector<DecodedInput>& out);
  void Sequence(const RawInput& in, std::vector<DecodedInput>& out);
  void Paste(const RawInput& in);
  void DispatchCsi(char final, std::vector<DecodedInput>& out);
  void DispatchSs3(char final, std::vector<DecodedInput>& out);
  void DispatchMouse(char final, std::vector<DecodedInput>& out);

  TerminalKeyMap keys_;
  int escapeWindowMs_;
  MetaKey meta_;
  State state_ = State::Ground;
  std::string params_;
  int x10Left_ = 0;
};

// The Esc window in milliseconds for a value of ESCDELAY (the terminal
// library's convention): a whole number from 0 to 10000, else the default.
int EscapeWindowFromSetting(const std::optional<std::string>& escdelay);

// The character a key of the application keypad types, from the last byte
// of its SS3 sequence (Esc O p is 0 ... Esc O y is 9, k + m - j * o / n .
// l , X =); nothing for other bytes. Keypad Enter (Esc O M) is Enter.
std::optional<char> KeypadCharForSs3(char final);

// The Alt+letter key of a character sent with its eighth bit set by a
// meta key (U+00E1 is Alt-A ... U+00FA is Alt-Z); nothing for others.
std::optional<KeyStroke> AltKeyForEighthBit(char32_t c);

// Shift-state bits for an xterm modifier parameter (2 = Shift, 3 = Alt,
// 5 = Ctrl, ...).
std::uint8_t ShiftForXtermModifier(int param);

}  // namespace textscreen
