// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/input_decoder.h"

#include <charconv>

#include "platform/screen/cp437.h"
#include "platform/screen/keys.h"

namespace textscreen {

namespace {

constexpr std::size_t kMaxParams = 32;

DecodedInput KeyInput(KeyStroke k) { return {DecodedInput::Kind::Key, k, {}}; }
DecodedInput KeyInput(std::uint16_t code, std::uint8_t shift = 0) { return KeyInput(KeyStroke{code, shift}); }

bool IsParamChar(char32_t c) { return c >= 0x20 && c <= 0x3F; }
bool IsFinalChar(char32_t c) { return c >= 0x40 && c <= 0x7E; }

// The numbers of a parameter string such as "1;5" or "15"; missing ones are 0.
std::vector<int> Numbers(std::string_view params) {
  std::vector<int> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = params.find(';', start);
    std::string_view part = params.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    int value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    out.push_back(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

std::optional<NamedKey> KeyForFinal(char final) {
  switch (final) {
    case 'A': return NamedKey::Up;
    case 'B': return NamedKey::Down;
    case 'C': return NamedKey::Right;
    case 'D': return NamedKey::Left;
    case 'H': return NamedKey::Home;
    case 'F': return NamedKey::End;
    case 'P': return NamedKey::F1;
    case 'Q': return NamedKey::F2;
    case 'R': return NamedKey::F3;
    case 'S': return NamedKey::F4;
    default: return std::nullopt;
  }
}

std::optional<NamedKey> KeyForTilde(int n) {
  switch (n) {
    case 1:
    case 7: return NamedKey::Home;
    case 2: return NamedKey::Ins;
    case 3: return NamedKey::Del;
    case 4:
    case 8: return NamedKey::End;
    case 5: return NamedKey::PgUp;
    case 6: return NamedKey::PgDn;
    case 11: case 12: case 13: case 14: case 15:
      return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + n - 11);
    case 17: case 18: case 19: case 20: case 21:
      return static_cast<NamedKey>(static_cast<int>(NamedKey::F6) + n - 17);
    case 23: return NamedKey::F11;
    case 24: return NamedKey::F12;
    default: return std::nullopt;
  }
}

}  // namespace

int EscapeWindowFromSetting(const std::optional<std::string>& escdelay) {
  if (!escdelay || escdelay->empty()) return InputDecoder::kDefaultEscapeWindowMs;
  int value = -1;
  const char* end = escdelay->data() + escdelay->size();
  auto [p, ec] = std::from_chars(escdelay->data(), end, value);
  if (ec != std::errc() || p != end || value < 0 || value > 10000) return InputDecoder::kDefaultEscapeWindowMs;
  return value;
}

std::optional<char> KeypadCharForSs3(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<char>('0' + (final - 'p'));
  switch (final) {
    case 'k': return '+';
    case 'm': return '-';
    case 'j': return '*';
    case 'o': return '/';
    case 'n': return '.';
    case 'l': return ',';
    case 'X': return '=';
    default: return std::nullopt;
  }
}

std::optional<KeyStroke> AltKeyForEighthBit(char32_t c) {
  if (c < 0xE1 || c > 0xFA) return std::nullopt;
  return AltKeyForChar(static_cast<char>(c - 0x80));
}

std::uint8_t ShiftForXtermModifier(int param) {
  if (param < 2) return 0;
  int bits = param - 1;
  std::uint8_t shift = 0;
  if (bits & 1) shift |= kbLeftShift;
  if (bits & 2) shift |= kbAltShift;
  if (bits & 4) shift |= kbCtrlShift;
  if (bits & 8) shift |= kbAltShift;  // Meta
  return shift;
}

std::optional<int> InputDecoder::PendingTimeoutMs() const {
  switch (state_) {
    case State::Ground: return std::nullopt;
    case State::Paste:
    case State::PasteEscape:
    case State::PasteCsi: return kPasteTimeoutMs;
    case State::Escape: return escapeWindowMs_;
    default: return kSequenceTimeoutMs;
  }
}

void InputDecoder::Feed(const RawInput& in, std::vector<DecodedInput>& out) {
  switch (state_) {
    case State::Ground: Ground(in, out); break;
    case State::Escape:
    case State::SecondEscape: Escape(in, out); break;
    case State::Paste:
    case State::PasteEscape:
    case State::PasteCsi: Paste(in); break;
    default: Sequence(in, out); break;
  }
}

void InputDecoder::Ground(const RawInput& in, std::vector<DecodedInput>& out) {
  if (in.Type == RawInput::Kind::Timeout) return;
  if (in.Type == RawInput::Kind::TerminalKey) {
    auto it = keys_.find(in.TerminalKey);
    if (it == keys_.end()) return;
    const TerminalKeyMeaning& meaning = it->second;
    out.push_back(KeyInput(meaning.Typed ? KeyForChar(static_cast<std::uint8_t>(meaning.Typed))
                                         : ModifiedKey(meaning.Key, meaning.Shift)));
    return;
  }
  char32_t c = in.Char;
  if (c == 27) {
    state_ = State::Escape;
  } else if (c == 26) {
    out.push_back({DecodedInput::Kind::Suspend, {}, {}});
  } else if (c == 12) {
    out.push_back({DecodedInput::Kind::Redraw, {}, {}});
  } else if (c < 128) {
    out.push_back(KeyInput(KeyForChar(static_cast<std::uint8_t>(c))));
  } else if (auto alt = AltKeyForEighthBit(c); alt && in.Alone && meta_ == MetaKey::EighthBit) {
    out.push_back(KeyInput(*alt));
  } else if (auto ch = UnicodeToCp437(c)) {
    out.push_back(KeyInput(KeyForChar(*ch)));
  }
}

void InputDecoder::Escape(const RawInput& in, std::vector<DecodedInput>& out) {
  bool second = state_ == State::SecondEscape;
  state_ = State::Ground;
  if (in.Type == RawInput::Kind::Timeout) {
    if (!second) out.push_back(KeyInput(kbEsc));
    return;
  }
  if (in.Type == RawInput::Kind::TerminalKey) {
    // Esc typed just before a key: terminals send Alt with named keys as
    // modifier sequences, so this is Esc and then the key.
    if (!second) out.push_back(KeyInput(kbEsc));
    Ground(in, out);
    return;
  }
  // After Esc Esc, only what comes in the same burst pairs with the second
  // Esc: a terminal's Esc-prefixed key (Alt-x, a function key) sent just
  // after the person's Esc.
  char32_t c = in.Char;
  if (c == 27 && second) {  // a new Esc of its own
    state_ = State::Escape;
  } else if (c == 27) {  // Esc twice: one Esc now
    out.push_back(KeyInput(kbEsc));
    state_ = State::SecondEscape;
  } else if (c == '[') {
    state_ = State::Csi;
    params_.clear();
  } else if (c == 'O') {
    state_ = State::Ss3;
    params_.clear();
  } else if (c < 128 && FunctionKeyForDigit(static_cast<char>(c))) {
    out.push_back(KeyInput(*FunctionKeyForDigit(static_cast<char>(c))));
  } else if (c < 128 && AltKeyForChar(static_cast<char>(c))) {
    out.push_back(KeyInput(*AltKeyForChar(static_cast<char>(c))));
  } else if (c == 127 || c == 8) {
    out.push_back(KeyInput(ModifiedKey(NamedKey::Back, kbAltShift)));
  } else if (c == 13) {
    out.push_back(KeyInput(ModifiedKey(NamedKey::Enter, kbAltShift)));
  } else if (c == 9) {
    out.push_back(KeyInput(ModifiedKey(NamedKey::Tab, kbAltShift)));
  } else {
    if (!second) out.push_back(KeyInput(kbEsc));
    Ground(in, out);
  }
}

void InputDecoder::Sequence(const RawInput& in, std::vector<DecodedInput>& out) {
  State state = state_;
  if (in.Type != RawInput::Kind::Char) {
    // An interrupted or unfinished sequence is dropped; what interrupted it counts.
    state_ = State::Ground;
    if (state == State::Ss3 && params_.empty() && in.Type == RawInput::Kind::Timeout)
      out.push_back(KeyInput(*AltKeyForChar('O')));
    Ground(in, out);
    return;
  }
  char32_t c = in.Char;
  if (state == State::X10Mouse) {  // three raw bytes that this program never asks for
    if (--x10Left_ == 0) state_ = State::Ground;
    return;
  }
  if (state == State::LinuxFunction) {  // the Linux console's F1-F5: Esc [ [ A-E
    state_ = State::Ground;
    if (c >= 'A' && c <= 'E')
      out.push_back(KeyInput(ModifiedKey(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (c - 'A')), 0)));
    return;
  }
  if (IsParamChar(c)) {
    params_.push_back(static_cast<char>(c));
    if (params_.size() > kMaxParams) state_ = State::Ground;
    return;
  }
  state_ = State::Ground;
  if (!IsFinalChar(c)) {
    Ground(in, out);
    return;
  }
  if (state == State::Ss3)
    DispatchSs3(static_cast<char>(c), out);
  else
    DispatchCsi(static_cast<char>(c), out);
}

void InputDecoder::DispatchCsi(char final, std::vector<DecodedInput>& out) {
  if (!params_.empty() && params_[0] == '<') {
    DispatchMouse(final, out);
    return;
  }
  if (params_.empty() && final == 'M') {
    state_ = State::X10Mouse;
    x10Left_ = 3;
    return;
  }
  if (params_.empty() && final == '[') {
    state_ = State::LinuxFunction;
    return;
  }
  if (params_.empty() && final == 'Z') {
    out.push_back(KeyInput(ModifiedKey(NamedKey::Tab, kbLeftShift)));
    return;
  }
  std::vector<int> n = Numbers(params_);
  std::uint8_t shift = ShiftForXtermModifier(n.size() > 1 ? n[1] : 0);
  if (final == '~') {
    if (n[0] == 200) {
      state_ = State::Paste;
      return;
    }
    if (auto key = KeyForTilde(n[0])) out.push_back(KeyInput(ModifiedKey(*key, shift)));
    return;
  }
  if (auto key = KeyForFinal(final)) out.push_back(KeyInput(ModifiedKey(*key, shift)));
}

void InputDecoder::DispatchSs3(char final, std::vector<DecodedInput>& out) {
  if (params_.empty()) {
    if (final == 'M') {
      out.push_back(KeyInput(kbEnter));
      return;
    }
    if (auto typed = KeypadCharForSs3(final)) {
      out.push_back(KeyInput(KeyForChar(static_cast<std::uint8_t>(*typed))));
      return;
    }
  }
  std::vector<int> n = Numbers(params_);
  std::uint8_t shift = ShiftForXtermModifier(n.back());
  if (auto key = KeyForFinal(final)) out.push_back(KeyInput(ModifiedKey(*key, shift)));
}

void InputDecoder::DispatchMouse(char final, std::vector<DecodedInput>& out) {
  if (final != 'M' && final != 'm') return;
  std::vector<int> n = Numbers(std::string_view(params_).substr(1));
  if (n.size() != 3 || n[1] < 1 || n[2] < 1) return;
  int code = n[0];
  MouseReport r;
  r.Where = {n[1] - 1, n[2] - 1};
  if (code & 4) r.Shift |= kbLeftShift;
  if (code & 8) r.Shift |= kbAltShift;
  if (code & 16) r.Shift |= kbCtrlShift;
  int button = code & 3;
  if (code & 64) {
    if (final == 'm' || button > 1) return;  // horizontal wheels and wheel releases
    r.What = button == 0 ? MouseReport::Action::WheelUp : MouseReport::Action::WheelDown;
  } else if (code & 32) {
    r.What = MouseReport::Action::Motion;
    r.Button = button;
  } else {
    if (button == 3) return;  // a release without a button: not SGR's way
    r.What = final == 'M' ? MouseReport::Action::Press : MouseReport::Action::Release;
    r.Button = button;
  }
  DecodedInput d;
  d.Type = DecodedInput::Kind::Mouse;
  d.Mouse = r;
  out.push_back(d);
}

void InputDecoder::Paste(const RawInput& in) {
  if (in.Type == RawInput::Kind::Timeout) {
    state_ = State::Ground;
    return;
  }
  if (in.Type != RawInput::Kind::Char) {
    state_ = State::Paste;
    return;
  }
  char32_t c = in.Char;
  switch (state_) {
    case State::Paste:
      if (c == 27) state_ = State::PasteEscape;
      break;
    case State::PasteEscape:
      params_.clear();
      state_ = c == '[' ? State::PasteCsi : (c == 27 ? State::PasteEscape : State::Paste);
      break;
    default:  // PasteCsi
      if (IsParamChar(c) && params_.size() < kMaxParams) {
        params_.push_back(static_cast<char>(c));
      } else {
        bool end = c == '~' && params_ == "201";
        state_ = end ? State::Ground : (c == 27 ? State::PasteEscape : State::Paste);
      }
      break;
  }
}

}  // namespace textscreen
