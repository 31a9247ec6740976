// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/terminal_replay.h"

#include <algorithm>
#include <cstdio>

namespace textscreen {

namespace {

// The VT100 special graphics set, with the Linux console's arrows and block.
char32_t LineDrawingGlyph(char c) {
  switch (c) {
    case '+': return U'→';
    case ',': return U'←';
    case '-': return U'↑';
    case '.': return U'↓';
    case '0': return U'█';
    case '`': return U'◆';
    case 'a': return U'▒';
    case 'f': return U'°';
    case 'g': return U'±';
    case 'j': return U'┘';
    case 'k': return U'┐';
    case 'l': return U'┌';
    case 'm': return U'└';
    case 'n': return U'┼';
    case 'q': return U'─';
    case 't': return U'├';
    case 'u': return U'┤';
    case 'v': return U'┴';
    case 'w': return U'┬';
    case 'x': return U'│';
    case 'y': return U'≤';
    case 'z': return U'≥';
    case '{': return U'π';
    case '}': return U'£';
    case '~': return U'·';
    default: return static_cast<char32_t>(static_cast<unsigned char>(c));
  }
}

std::vector<int> Params(std::string_view body, bool& ok) {
  std::vector<int> params;
  int value = -1;
  ok = true;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    } else if (c == ';') {
      params.push_back(value);
      value = -1;
    } else {
      ok = false;
    }
  }
  params.push_back(value);
  return params;
}

}  // namespace

TerminalReplay::TerminalReplay(Size size, bool am, bool xenl, bool utf8, bool bce, bool feedReturns)
    : size_(size),
      am_(am),
      xenl_(xenl),
      utf8_(utf8),
      bce_(bce),
      feedReturns_(feedReturns),
      cells_(static_cast<std::size_t>(size.Columns) * size.Rows) {}

void TerminalReplay::Resize(Size size, char32_t left) {
  size_ = size;
  cells_.assign(static_cast<std::size_t>(size.Columns) * size.Rows, Shown{left, Rendition{}});
  x_ = std::min(x_, size.Columns - 1);
  y_ = std::min(y_, size.Rows - 1);
  pendingWrap_ = false;
}

void TerminalReplay::Error(std::string what) { errors_.push_back(std::move(what)); }

void TerminalReplay::Feed(std::string_view bytes) {
  std::size_t i = 0;
  auto hex = [](unsigned char b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return std::string(text);
  };
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1B) {
      if (i + 1 >= bytes.size()) {
        Error("escape at the end");
        return;
      }
      char next = bytes[i + 1];
      if (next == '[') {
        std::size_t j = i + 2;
        while (j < bytes.size() && (static_cast<unsigned char>(bytes[j]) < 0x40 || bytes[j] > 0x7E)) ++j;
        if (j >= bytes.size()) {
          Error("unfinished control sequence");
          return;
        }
        Csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
        i = j + 1;
      } else if ((next == '(' || next == ')') && i + 2 < bytes.size()) {
        char set = bytes[i + 2];
        if (set != '0' && set != 'B') Error(std::string("character set ") + set);
        (next == '(' ? g0Graphics_ : g1Graphics_) = set == '0';
        lastPrinted_ = 0;
        i += 3;
      } else {
        Error(std::string("escape ") + next);
        i += 2;
      }
      continue;
    }
    if (b < 0x20 || b == 0x7F) {
      switch (b) {
        case '\r': x_ = 0; pendingWrap_ = false; break;
        case '\n':
          if (feedReturns_) x_ = 0;
          LineFeed();
          break;
        case '\b': x_ = std::max(0, x_ - 1); pendingWrap_ = false; break;
        case 0x0E: shiftedOut_ = true; break;
        case 0x0F: shiftedOut_ = false; break;
        default: Error("control code " + hex(b)); break;
      }
      lastPrinted_ = 0;
      ++i;
      continue;
    }
    if (b < 0x80) {
      bool graphics = shiftedOut_ ? g1Graphics_ : g0Graphics_;
      Print(graphics ? LineDrawingGlyph(static_cast<char>(b)) : b);
      ++i;
      continue;
    }
    if (!utf8_) {
      Error("byte " + hex(b) + " in a terminal without UTF-8");
      ++i;
      continue;
    }
    int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > bytes.size()) {
      Error("broken UTF-8 at " + hex(b));
      ++i;
      continue;
    }
    char32_t u = b & (0x7F >> length);
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      auto cont = static_cast<unsigned char>(bytes[i + k]);
      if ((cont & 0xC0) != 0x80) ok = false;
      u = (u << 6) | (cont & 0x3F);
    }
    if (!ok) Error("broken UTF-8 at " + hex(b));
    if (u >= 0x80 && u < 0xA0) Error("C1 control code in UTF-8");
    Print(u);
    i += length;
  }
}

void TerminalReplay::LineFeed() {
  pendingWrap_ = false;
  if (y_ + 1 < size_.Rows) {
    ++y_;
    return;
  }
  ++scrolls_;
  std::move(cells_.begin() + size_.Columns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - size_.Columns, cells_.end(), Shown{});
}

void TerminalReplay::InsertBlanks(int count) {
  auto row = cells_.begin() + static_cast<std::ptrdiff_t>(y_) * size_.Columns;
  count = std::min(count, size_.Columns - x_);
  std::move_backward(row + x_, row + size_.Columns - count, row + size_.Columns);
  std::fill(row + x_, row + x_ + count, Shown{U' ', Rendition{-1, ink_.Background}});
  pendingWrap_ = false;
}

void TerminalReplay::Print(char32_t c) {
  bool wraps = am_ && autowrap_;
  if (pendingWrap_) {
    pendingWrap_ = false;
    x_ = 0;
    LineFeed();
  }
  if (insertMode_) InsertBlanks(1);
  Cell(x_, y_) = Shown{c, ink_};
  lastPrinted_ = c;
  if (x_ + 1 < size_.Columns) {
    ++x_;
  } else if (wraps && xenl_) {
    pendingWrap_ = true;
  } else if (wraps) {
    x_ = 0;
    LineFeed();
  }
}

void TerminalReplay::Csi(std::string_view body, char final) {
  bool privateMode = !body.empty() && body[0] == '?';
  if (privateMode) body.remove_prefix(1);
  bool ok = true;
  std::vector<int> p = Params(body, ok);
  if (!ok) {
    Error("control sequence with " + std::string(body) + final);
    return;
  }
  auto arg = [&](std::size_t k, int fallback) { return k < p.size() && p[k] > 0 ? p[k] : fallback; };
  char32_t repeated = lastPrinted_;
  lastPrinted_ = 0;
  if (privateMode) {
    for (int mode : p) {
      bool on = final == 'h';
      if (final == 'c') {
        // The Linux console's cursor shapes: 0 its normal one, 8 very visible, 1 hidden.
        cursorVeryVisible_ = mode == 8;
        continue;
      }
      if (final != 'h' && final != 'l') {
        Error("private control sequence " + std::string(body) + final);
      } else if (mode == 25) {
        cursorVisible_ = on;
      } else if (mode == 12) {
        cursorVeryVisible_ = on;
      } else if (mode == 7) {
        autowrap_ = on;
      } else {
        Error("private mode " + std::to_string(mode));
      }
    }
    return;
  }
  switch (final) {
    case 'H':
      y_ = std::min(arg(0, 1), size_.Rows) - 1;
      x_ = std::min(arg(1, 1), size_.Columns) - 1;
      pendingWrap_ = false;
      break;
    case 'G': x_ = std::min(arg(0, 1), size_.Columns) - 1; pendingWrap_ = false; break;
    case 'd': y_ = std::min(arg(0, 1), size_.Rows) - 1; pendingWrap_ = false; break;
    case 'C': x_ = std::min(x_ + arg(0, 1), size_.Columns - 1); pendingWrap_ = false; break;
    case 'D': x_ = std::max(x_ - arg(0, 1), 0); pendingWrap_ = false; break;
    case 'A': y_ = std::max(y_ - arg(0, 1), 0); pendingWrap_ = false; break;
    case 'B': y_ = std::min(y_ + arg(0, 1), size_.Rows - 1); pendingWrap_ = false; break;
    case 'J': {
      int from = p[0] == 2 ? 0 : y_ * size_.Columns + x_;
      if (p[0] > 0 && p[0] != 2) Error("erase " + std::to_string(p[0]));
      std::fill(cells_.begin() + from, cells_.end(), Erased());
      break;
    }
    case 'X': {
      // Erase characters: the cursor stays.
      auto row = cells_.begin() + static_cast<std::ptrdiff_t>(y_) * size_.Columns;
      std::fill(row + x_, row + std::min(x_ + arg(0, 1), size_.Columns), Erased());
      pendingWrap_ = false;
      break;
    }
    case 'b':
      if (repeated == 0) Error("repeat with nothing printed just before");
      for (int k = 0; k < arg(0, 1) && repeated != 0; ++k) Print(repeated);
      break;
    case 'm': Sgr(p); break;
    case '@': InsertBlanks(arg(0, 1)); break;
    case 'h':
    case 'l':
      if (p[0] == 34) {
        cursorVeryVisible_ = final == 'l';
      } else if (p[0] == 4) {
        insertMode_ = final == 'h';
      } else {
        Error("mode " + std::to_string(p[0]));
      }
      break;
    default: Error("control sequence " + std::string(body) + final); break;
  }
}

void TerminalReplay::Sgr(const std::vector<int>& p) {
  for (std::size_t k = 0; k < p.size(); ++k) {
    int v = p[k] < 0 ? 0 : p[k];
    if (v == 0) {
      ink_ = Rendition{};
    } else if (v == 1) {
      ink_.Bold = true;
    } else if (v == 4) {
      ink_.Underline = true;
    } else if (v == 5) {
      ink_.Blink = true;
    } else if (v == 7) {
      ink_.Reverse = true;
    } else if (v >= 30 && v <= 37) {
      ink_.Foreground = v - 30;
    } else if (v >= 40 && v <= 47) {
      ink_.Background = v - 40;
    } else if (v >= 90 && v <= 97) {
      ink_.Foreground = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      ink_.Background = v - 100 + 8;
    } else if (v == 22) {
      ink_.Bold = false;
    } else if (v == 24) {
      ink_.Underline = false;
    } else if (v == 25) {
      ink_.Blink = false;
    } else if (v == 27) {
      ink_.Reverse = false;
    } else if (v == 10) {
      // the primary font (ansi.sys): part of that description's sgr0
    } else if (v == 39) {
      ink_.Foreground = -1;
    } else if (v == 49) {
      ink_.Background = -1;
    } else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
      (v == 38 ? ink_.Foreground : ink_.Background) = p[k + 2];
      k += 2;
    } else {
      Error("attribute " + std::to_string(v));
    }
  }
}

}  // namespace textscreen
