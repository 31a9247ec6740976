// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/terminal_keymap.h"

#include <ncursesw/curses.h>

#include <string>

#include "platform/screen/keys.h"

namespace textscreen {

namespace {

struct Modifier {
  const char* Suffix;
  std::uint8_t Shift;
};

// The xterm modifier digits of extended key names.
constexpr Modifier kModifiers[] = {
    {"", kbLeftShift},  // kUP and kDN are Shift-Up and Shift-Down
    {"2", kbLeftShift},
    {"3", kbAltShift},
    {"4", kbAltShift | kbLeftShift},
    {"5", kbCtrlShift},
    {"6", kbCtrlShift | kbLeftShift},
    {"7", kbCtrlShift | kbAltShift},
    {"8", kbCtrlShift | kbAltShift | kbLeftShift},
};

struct ExtendedBase {
  const char* Name;
  NamedKey Key;
};

constexpr ExtendedBase kExtendedBases[] = {
    {"UP", NamedKey::Up},    {"DN", NamedKey::Down}, {"LFT", NamedKey::Left}, {"RIT", NamedKey::Right},
    {"HOM", NamedKey::Home}, {"END", NamedKey::End}, {"NXT", NamedKey::PgDn}, {"PRV", NamedKey::PgUp},
    {"IC", NamedKey::Ins},   {"DC", NamedKey::Del},
};

// The application keypad's keys by their terminfo names (the extended ones
// among them have numbers only at run time): they type what the main
// keyboard's keys type, so that the calculator takes them alike.
struct KeypadKey {
  const char* Name;
  char Typed;
};

constexpr KeypadKey kKeypadKeys[] = {
    {"ka1", '7'},   {"ka2", '8'},   {"ka3", '9'},   {"kb1", '4'},   {"kb2", '5'},   {"kb3", '6'},
    {"kc1", '1'},   {"kc2", '2'},   {"kc3", '3'},   {"kpZRO", '0'}, {"kpADD", '+'}, {"kpSUB", '-'},
    {"kpMUL", '*'}, {"kpDIV", '/'}, {"kpDOT", '.'}, {"kpCMA", ','},
};

int KeyNumberOf(const char* name) {
  char* sequence = tigetstr(name);
  if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return 0;
  return key_defined(sequence);
}

}  // namespace

TerminalKeyMap BuildTerminalKeyMap() {
  TerminalKeyMap map;
  auto add = [&](int code, NamedKey key, std::uint8_t shift = 0) {
    if (code > 0) map.try_emplace(code, TerminalKeyMeaning{key, shift});
  };

  add(KEY_UP, NamedKey::Up);
  add(KEY_DOWN, NamedKey::Down);
  add(KEY_LEFT, NamedKey::Left);
  add(KEY_RIGHT, NamedKey::Right);
  add(KEY_HOME, NamedKey::Home);
  add(KEY_END, NamedKey::End);
  add(KEY_PPAGE, NamedKey::PgUp);
  add(KEY_NPAGE, NamedKey::PgDn);
  add(KEY_IC, NamedKey::Ins);
  add(KEY_DC, NamedKey::Del);
  add(KEY_BACKSPACE, NamedKey::Back);
  add(KEY_ENTER, NamedKey::Enter);
  add(KEY_BTAB, NamedKey::Tab, kbLeftShift);
  add(KEY_SR, NamedKey::Up, kbLeftShift);
  add(KEY_SF, NamedKey::Down, kbLeftShift);
  add(KEY_SLEFT, NamedKey::Left, kbLeftShift);
  add(KEY_SRIGHT, NamedKey::Right, kbLeftShift);
  add(KEY_SHOME, NamedKey::Home, kbLeftShift);
  add(KEY_SEND, NamedKey::End, kbLeftShift);
  add(KEY_SPREVIOUS, NamedKey::PgUp, kbLeftShift);
  add(KEY_SNEXT, NamedKey::PgDn, kbLeftShift);
  add(KEY_SIC, NamedKey::Ins, kbLeftShift);
  add(KEY_SDC, NamedKey::Del, kbLeftShift);
  for (const KeypadKey& key : kKeypadKeys)
    if (int code = KeyNumberOf(key.Name); code > 0) map.try_emplace(code, TerminalKeyMeaning{NamedKey::Enter, 0, key.Typed});

  // Function keys: ncurses numbers F13-F24 as Shift-F1..F12, F25-F36 Ctrl,
  // F37-F48 Ctrl-Shift, F49-F60 Alt, F61-F63 Alt-Shift.
  constexpr std::uint8_t kFunctionShifts[] = {0, kbLeftShift, kbCtrlShift, kbCtrlShift | kbLeftShift, kbAltShift,
                                              kbAltShift | kbLeftShift};
  for (int group = 0; group < 6; ++group)
    for (int n = 0; n < 12; ++n)
      if (group * 12 + n + 1 <= 63)
        add(KEY_F(group * 12 + n + 1), static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + n),
            kFunctionShifts[group]);

  for (const ExtendedBase& base : kExtendedBases) {
    for (const Modifier& mod : kModifiers) {
      std::string name = std::string("k") + base.Name + mod.Suffix;
      add(KeyNumberOf(name.c_str()), base.Key, mod.Shift);
    }
  }
  return map;
}

}  // namespace textscreen
