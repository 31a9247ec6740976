// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/cp437.h"

#include <array>
#include <unordered_map>

namespace textscreen {

namespace {

// clang-format off
constexpr std::array<char16_t, 256> kUnicode = {
  u' ',    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
  0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
  0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
  0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
  u' ', u'!', u'"', u'#', u'$', u'%', u'&', u'\'', u'(', u')', u'*', u'+', u',', u'-', u'.', u'/',
  u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
  u'@', u'A', u'B', u'C', u'D', u'E', u'F', u'G', u'H', u'I', u'J', u'K', u'L', u'M', u'N', u'O',
  u'P', u'Q', u'R', u'S', u'T', u'U', u'V', u'W', u'X', u'Y', u'Z', u'[', u'\\', u']', u'^', u'_',
  u'`', u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l', u'm', u'n', u'o',
  u'p', u'q', u'r', u's', u't', u'u', u'v', u'w', u'x', u'y', u'z', u'{', u'|', u'}', u'~', 0x2302,
  0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
  0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
  0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
  0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
  0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
  0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
  0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
  0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
  0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
  0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
  0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
  0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
  0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
  0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
  0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
  0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// ASCII stand-ins for codes 0-31 and 127-255; 32-126 are themselves.
constexpr char kLowAscii[] = " @@*****#o#*****><|!PS_|^v><L-^v";
constexpr char kHighAscii[] =
    "^"                  // 7F
    "CueaaaaceeeiiiAA"   // 80
    "EaAooouuyOUcLYPf"   // 90
    "aiounNao?--%%!<>"   // A0
    "###|++++++|+++++"   // B0
    "++++-++++++++=++"   // C0
    "+++++++++++#####"   // D0
    "aBGpSsutFTOd8fen"   // E0
    "=+><()/~o..vn2# ";  // F0
// clang-format on

// Line directions of the box-drawing block 0xB3-0xDA: Up, Down, Left, Right.
enum : std::uint8_t { U = 1, D = 2, L = 4, R = 8 };
constexpr std::uint8_t kBoxDirections[0xDA - 0xB3 + 1] = {
    U | D,         U | D | L,     U | D | L,     U | D | L,     D | L,     D | L,     U | D | L,  // B3-B9
    U | D,         D | L,         U | L,         U | L,         U | L,     D | L,                  // BA-BF
    U | R,         U | L | R,     D | L | R,     U | D | R,     L | R,     U | D | L | R,          // C0-C5
    U | D | R,     U | D | R,     U | R,         D | R,         U | L | R, D | L | R,              // C6-CB
    U | D | R,     L | R,         U | D | L | R, U | L | R,                                      // CC-CF
    U | L | R,     D | L | R,     D | L | R,     U | R,         U | R,     D | R,     D | R,      // D0-D6
    U | D | L | R, U | D | L | R, U | L,         D | R,                                          // D7-DA
};

LineArt LineArtForDirections(std::uint8_t d) {
  switch (d) {
    case U | D: return LineArt::VLine;
    case L | R: return LineArt::HLine;
    case D | R: return LineArt::ULCorner;
    case D | L: return LineArt::URCorner;
    case U | R: return LineArt::LLCorner;
    case U | L: return LineArt::LRCorner;
    case U | D | R: return LineArt::LTee;
    case U | D | L: return LineArt::RTee;
    case D | L | R: return LineArt::TTee;
    case U | L | R: return LineArt::BTee;
    default: return LineArt::Plus;
  }
}

const std::unordered_map<char32_t, std::uint8_t>& ReverseTable() {
  static const auto* table = [] {
    auto* t = new std::unordered_map<char32_t, std::uint8_t>;
    for (int c = 1; c < 256; ++c) t->emplace(kUnicode[c], static_cast<std::uint8_t>(c));
    t->insert_or_assign(U' ', 0x20);
    t->emplace(0x03B2, 0xE1);  // beta for sharp s
    t->emplace(0x03BC, 0xE6);  // mu for micro sign
    t->emplace(0x2211, 0xE4);  // n-ary sum for capital sigma
    t->emplace(0x2126, 0xEA);  // ohm sign for omega
    t->emplace(0x2208, 0xEE);  // element of for epsilon
    return t;
  }();
  return *table;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t ch) { return kUnicode[ch]; }

std::optional<std::uint8_t> UnicodeToCp437(char32_t u) {
  if (u >= 0x20 && u < 0x7F) return static_cast<std::uint8_t>(u);
  const auto& table = ReverseTable();
  auto it = table.find(u);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

char AsciiLookAlike(std::uint8_t ch) {
  if (ch < 32) return kLowAscii[ch];
  if (ch < 127) return static_cast<char>(ch);
  return kHighAscii[ch - 127];
}

LineArt LineArtFor(std::uint8_t ch) {
  if (ch >= 0xB3 && ch <= 0xDA) return LineArtForDirections(kBoxDirections[ch - 0xB3]);
  switch (ch) {
    case 0xB0:
    case 0xB1:
    case 0xB2: return LineArt::Checkerboard;
    case 0xDB: return LineArt::Block;
    case 0x07:
    case 0xF9: return LineArt::Bullet;
    case 0x04: return LineArt::Diamond;
    case 0xF8: return LineArt::Degree;
    case 0xF1: return LineArt::PlusMinus;
    case 0x18:
    case 0x1E: return LineArt::UpArrow;
    case 0x19:
    case 0x1F: return LineArt::DownArrow;
    case 0x1B:
    case 0x11: return LineArt::LeftArrow;
    case 0x1A:
    case 0x10: return LineArt::RightArrow;
    case 0xF2: return LineArt::GreaterEqual;
    case 0xF3: return LineArt::LessEqual;
    case 0xE3: return LineArt::Pi;
    case 0x9C: return LineArt::Sterling;
    default: return LineArt::None;
  }
}

void AppendUtf8(char32_t u, char* out, int& length) {
  auto put = [&](unsigned v) { out[length++] = static_cast<char>(v); };
  if (u < 0x80) {
    put(u);
  } else if (u < 0x800) {
    put(0xC0 | (u >> 6));
    put(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    put(0xE0 | (u >> 12));
    put(0x80 | ((u >> 6) & 0x3F));
    put(0x80 | (u & 0x3F));
  } else {
    put(0xF0 | (u >> 18));
    put(0x80 | ((u >> 12) & 0x3F));
    put(0x80 | ((u >> 6) & 0x3F));
    put(0x80 | (u & 0x3F));
  }
}

}  // namespace textscreen
