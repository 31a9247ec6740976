// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/headless_screen.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/screen/cp437.h"
#include "platform/screen/key_codes.h"

namespace textscreen {

namespace {

// A test that forgets to end the program would otherwise wait for ever.
constexpr int kMaxStarvedWaits = 100000;

// Decodes one UTF-8 sequence at `s[i]`, advancing i; U+FFFD for bad input.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i++);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t u = extra == 0 ? b : (b & (0x3F >> extra));
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    u = (u << 6) | (byte(i++) & 0x3F);
  }
  return u;
}

}  // namespace

void RecordingSpeaker::Sound(int hz) {
  if (playingHz_ == hz) return;
  NoSound();
  playingHz_ = hz;
  startedAt_ = clock_.MonotonicMs();
}

void RecordingSpeaker::NoSound() {
  if (playingHz_ == 0) return;
  tones_.push_back({playingHz_, startedAt_, clock_.MonotonicMs() - startedAt_});
  playingHz_ = 0;
}

HeadlessScreen::HeadlessScreen(Size size, VideoMode mode) : Screen(size), mode_(mode), shown_(size) {}

void HeadlessScreen::Flush() {
  shown_ = cells_;
  shownCursor_ = cursor_;
  ++flushes_;
}

InputEvent HeadlessScreen::WaitForInput(int timeoutMs) {
  if (input_.empty() && exhausted_) exhausted_();
  if (input_.empty()) {
    if (++starvedWaits_ > kMaxStarvedWaits) {
      std::fprintf(stderr, "headless screen: the program waits for input that the test never gives\n");
      std::abort();
    }
    clock_.Advance(timeoutMs < 0 ? 1000 : timeoutMs);
    return {};
  }
  starvedWaits_ = 0;
  InputEvent e = input_.front();
  input_.pop_front();
  if (e.Type == InputType::Resize && !resizes_.empty()) {
    cells_.Resize(resizes_.front());
    resizes_.pop_front();
  }
  return e;
}

void HeadlessScreen::PushKey(std::uint16_t code, std::uint8_t shift) { input_.push_back(InputEvent::KeyDown(code, shift)); }

void HeadlessScreen::PushText(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t u = NextCodePoint(utf8, i);
    // Control characters are keys of their own: "\r" is Enter, "\t" Tab.
    auto ch = (u < 0x20 || u == 0x7F) ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(u)) : UnicodeToCp437(u);
    if (!ch) continue;
    KeyStroke k = KeyForChar(*ch);
    PushKey(k.Code, k.Shift);
  }
}

void HeadlessScreen::PushMouse(InputType type, Point where, std::uint8_t buttons, bool doubleClick) {
  InputEvent e;
  e.Type = type;
  e.Where = where;
  e.Buttons = buttons;
  e.DoubleClick = doubleClick;
  input_.push_back(e);
}

void HeadlessScreen::PushClick(Point where, bool doubleClick) {
  PushMouse(InputType::MouseDown, where, 1, doubleClick);
  PushMouse(InputType::MouseUp, where, 0);
}

void HeadlessScreen::PushResize(Size size) {
  resizes_.push_back(size);
  InputEvent e;
  e.Type = InputType::Resize;
  input_.push_back(e);
}

std::string HeadlessScreen::RowText(int y) const { return Utf8Row(shown_, y); }

std::string HeadlessScreen::RowBytes(int y) const {
  std::string out;
  const Cell* row = shown_.Row(y);
  for (int x = 0; x < shown_.GetSize().Columns; ++x) out.push_back(static_cast<char>(row[x].Char));
  return out;
}

}  // namespace textscreen
