// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/frame_encoder.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "platform/screen/cp437.h"

namespace textscreen {

namespace {

static_assert(sizeof(Cell) == 2, "rows of cells are compared as bytes: no padding");

// The VT100 letter by which terminfo's acsc names each line-drawing class.
char Vt100LetterOf(LineArt art) {
  switch (art) {
    case LineArt::HLine: return 'q';
    case LineArt::VLine: return 'x';
    case LineArt::ULCorner: return 'l';
    case LineArt::URCorner: return 'k';
    case LineArt::LLCorner: return 'm';
    case LineArt::LRCorner: return 'j';
    case LineArt::LTee: return 't';
    case LineArt::RTee: return 'u';
    case LineArt::TTee: return 'w';
    case LineArt::BTee: return 'v';
    case LineArt::Plus: return 'n';
    case LineArt::Checkerboard: return 'a';
    case LineArt::Block: return '0';
    case LineArt::Bullet: return '~';
    case LineArt::Diamond: return '`';
    case LineArt::Degree: return 'f';
    case LineArt::PlusMinus: return 'g';
    case LineArt::UpArrow: return '-';
    case LineArt::DownArrow: return '.';
    case LineArt::LeftArrow: return ',';
    case LineArt::RightArrow: return '+';
    case LineArt::GreaterEqual: return 'z';
    case LineArt::LessEqual: return 'y';
    case LineArt::Pi: return '{';
    case LineArt::Sterling: return '}';
    case LineArt::None: break;
  }
  return 0;
}

bool PrintableAscii(char c) { return c >= 0x20 && c < 0x7F; }

constexpr int kNotYetFound = -2;  // a column not looked for yet

void AppendNumber(int n, std::string& out) {
  char digits[12];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, end);
}

// The parameters of ESC [ params m, or empty if `seq` is not of that form.
std::string SgrParamOf(const std::string& seq) {
  if (seq.size() < 4 || seq.compare(0, 2, "\033[") != 0 || seq.back() != 'm') return {};
  std::string param = seq.substr(2, seq.size() - 3);
  for (char c : param)
    if ((c < '0' || c > '9') && c != ';') return {};
  return param;
}

bool SameInk(const TerminalStyle& a, const TerminalStyle& b) {
  return a.Foreground == b.Foreground && a.Background == b.Background && a.Bold == b.Bold && a.Blink == b.Blink &&
         a.Underline == b.Underline && a.Reverse == b.Reverse;
}

std::size_t DigitsOf(int n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

std::string Csi(int n, char final) {
  std::string s = "\033[";
  AppendNumber(n, s);
  s += final;
  return s;
}

}  // namespace

FrameEncoder::FrameEncoder(TerminalCapabilities caps, ColorDepth depth, bool utf8, LineFeed lineFeed)
    : caps_(std::move(caps)), depth_(depth), utf8_(utf8), lineFeed_(lineFeed) {
  PrepareGlyphs();
  PrepareSgr();
  PrepareMoves();
  candidate_.reserve(32);
  best_.reserve(32);
}

void FrameEncoder::PrepareGlyphs() {
  for (int c = 0; c < 256; ++c) {
    Glyph g;
    auto ch = static_cast<std::uint8_t>(c);
    if (utf8_) {
      char32_t u = Cp437ToUnicode(ch);
      if (u < 0x20 || (u >= 0x7F && u < 0xA0)) u = U'?';  // never a control code
      char bytes[4];
      int length = 0;
      AppendUtf8(u, bytes, length);
      g.Bytes.assign(bytes, static_cast<std::size_t>(length));
    } else {
      char shown = 0;
      char letter = Vt100LetterOf(LineArtFor(ch));
      if (letter != 0 && !caps_.Smacs.empty() && !caps_.Rmacs.empty()) {
        for (std::size_t i = 0; i + 1 < caps_.Acsc.size(); i += 2)
          if (caps_.Acsc[i] == letter) {
            shown = caps_.Acsc[i + 1];
            break;
          }
      }
      // Some descriptions map to PC codes or control codes: those are not
      // sent, the ASCII look-alike stands in.
      if (PrintableAscii(shown)) {
        g.Bytes.assign(1, shown);
        g.LineDrawing = true;
      } else {
        char a = AsciiLookAlike(ch);
        g.Bytes.assign(1, PrintableAscii(a) ? a : '?');
      }
    }
    g.Repeatable = !g.LineDrawing && g.Bytes.size() == 1 && PrintableAscii(g.Bytes[0]);
    glyphs_[c] = std::move(g);
    glyphAlike_[c] = ch;
    for (int d = 0; d < c; ++d)
      if (glyphs_[d].Bytes == glyphs_[c].Bytes && glyphs_[d].LineDrawing == glyphs_[c].LineDrawing) {
        glyphAlike_[c] = static_cast<std::uint8_t>(d);
        break;
      }
  }
}

void FrameEncoder::PrepareSgr() {
  auto piece = [](std::string seq) {
    SgrPiece p;
    p.Param = SgrParamOf(seq);
    p.Sequence = std::move(seq);
    return p;
  };
  bold_ = piece(caps_.Bold);
  blink_ = piece(caps_.Blink);
  underline_ = piece(caps_.Smul);
  reverse_ = piece(caps_.Rev);
  int foregrounds = depth_ == ColorDepth::Sixteen ? 16 : depth_ == ColorDepth::Eight ? 8 : 0;
  int backgrounds = depth_ == ColorDepth::None ? 0 : 8;
  for (int i = 0; i < foregrounds; ++i) foreground_[i] = piece(ExpandCapability(caps_.Setaf, i));
  for (int i = 0; i < backgrounds; ++i) background_[i] = piece(ExpandCapability(caps_.Setab, i));

  ansiSgr_ = true;
  auto check = [&](const SgrPiece& p) {
    if (!p.Sequence.empty() && p.Param.empty()) ansiSgr_ = false;
  };
  for (const SgrPiece* p : {&bold_, &blink_, &underline_, &reverse_}) check(*p);
  for (const SgrPiece& p : foreground_) check(p);
  for (const SgrPiece& p : background_) check(p);
  // Terminals of the colour age (ECMA-48) turn each attribute off with a
  // code of its own, which terminfo has no name for: used where the "on"
  // string is the standard one.
  if (ansiSgr_ && caps_.Colors >= 8) {
    const std::pair<SgrPiece*, const char*> standard[] = {
        {&bold_, "1"}, {&blink_, "5"}, {&underline_, "4"}, {&reverse_, "7"}};
    const char* off[] = {"22", "25", "24", "27"};
    for (int i = 0; i < 4; ++i)
      if (standard[i].first->Param == standard[i].second) standard[i].first->Off = off[i];
  }
  resetJoins_ = ansiSgr_ && (caps_.Sgr0.find("\033[m") != std::string::npos ||
                             caps_.Sgr0.find("\033[0m") != std::string::npos);
  sgr0ResetsCharset_ = !caps_.Rmacs.empty() && caps_.Sgr0.find(caps_.Rmacs) != std::string::npos;

  // Only what the terminal can show: what it cannot is never sent, and
  // the encoder's picture of the pen stays true.
  for (int a = 0; a < 256; ++a) {
    TerminalStyle s = StyleFor(static_cast<std::uint8_t>(a), depth_);
    if (bold_.Sequence.empty()) s.Bold = false;
    if (blink_.Sequence.empty()) s.Blink = false;
    if (underline_.Sequence.empty()) s.Underline = false;
    if (reverse_.Sequence.empty()) s.Reverse = false;
    if (s.Foreground >= 0 && (s.Foreground >= foregrounds || foreground_[s.Foreground].Sequence.empty()))
      s.Foreground = -1;
    if (s.Background >= 0 && (s.Background >= backgrounds || background_[s.Background].Sequence.empty()))
      s.Background = -1;
    styles_[a] = s;
    lookAlike_[a] = static_cast<std::uint8_t>(a);
    for (int b = 0; b < a; ++b)
      if (styles_[b] == s) {
        lookAlike_[a] = static_cast<std::uint8_t>(b);
        break;
      }
  }
}

void FrameEncoder::PrepareMoves() {
  cupAnsi_ = !caps_.Cup.empty();
  hpaAnsi_ = !caps_.Hpa.empty();
  cufAnsi_ = !caps_.Cuf.empty();
  repAnsi_ = !caps_.Rep.empty();
  echAnsi_ = !caps_.Ech.empty();
  for (int n : {0, 4, 23, 79, 250}) {
    int y = n / 2;
    if (ExpandCapability(caps_.Cup, y, n) != Csi(y + 1, ';').append(std::to_string(n + 1)).append("H")) cupAnsi_ = false;
    if (ExpandCapability(caps_.Hpa, n) != Csi(n + 1, 'G')) hpaAnsi_ = false;
    if (n > 0 && ExpandCapability(caps_.Cuf, n) != Csi(n, 'C')) cufAnsi_ = false;
    if (n > 0 && ExpandCapability(caps_.Rep, 'x', n + 1) != "x" + Csi(n, 'b')) repAnsi_ = false;
    if (n > 0 && ExpandCapability(caps_.Ech, n) != Csi(n, 'X')) echAnsi_ = false;
  }
  // A line feed may also return the carriage (onlcr): then it is only used
  // right after one.
  lineFeedDown_ = caps_.Cud1 == "\n";
  lineFeedKeepsColumn_ = lineFeedDown_ && lineFeed_ == LineFeed::KeepsColumn;

  if (!caps_.Am || caps_.Xenl) {
    corner_ = Corner::Plain;
  } else if (!caps_.Rmam.empty() && !caps_.Smam.empty()) {
    corner_ = Corner::MarginsOff;
  } else if (!caps_.Ich1.empty() || !caps_.Ich.empty() || (!caps_.Smir.empty() && !caps_.Rmir.empty())) {
    corner_ = Corner::Insert;
  } else {
    corner_ = Corner::Skipped;
  }
}

void FrameEncoder::Invalidate() {
  // The whole frame that follows sets the pen, the character set and the
  // cursor's place again; the cursor's visibility is sent only if unknown.
  valid_ = false;
  shape_ = CursorShape::Unknown;
}

Cell FrameEncoder::Look(Cell c) const {
  std::uint8_t ch = styles_[c.Attr].Invisible ? ' ' : c.Char;
  return {glyphAlike_[ch], lookAlike_[c.Attr]};
}

bool FrameEncoder::SkipsBottomRight(int x, int y) const {
  Size size = shown_.GetSize();
  bool skipped = corner_ == Corner::Skipped || (corner_ == Corner::Insert && size.Columns < 2);
  return skipped && x == size.Columns - 1 && y == size.Rows - 1;
}

void FrameEncoder::DrawCornerByInsert(const Cell* row, int y, std::string& out) {
  const int last = shown_.GetSize().Columns - 1;
  Cell corner = Look(row[last]);
  Cell left = Look(row[last - 1]);
  MoveTo(last - 1, y, out);
  SetPen(styles_[corner.Attr], out);
  SetCharset(glyphs_[corner.Char].LineDrawing, out);
  out += glyphs_[corner.Char].Bytes;
  cursorX_ = last;
  MoveTo(last - 1, y, out);
  SetPen(styles_[left.Attr], out);
  SetCharset(glyphs_[left.Char].LineDrawing, out);
  AppendInsertOne(out);
  out += glyphs_[left.Char].Bytes;
  if (caps_.Ich1.empty() && caps_.Ich.empty()) out += caps_.Rmir;
  shown_.At(last - 1, y) = left;
  shown_.At(last, y) = corner;
  cursorX_ = last;
  cursorY_ = y;
}

void FrameEncoder::AppendInsertOne(std::string& out) const {
  if (!caps_.Ich1.empty()) {
    out += caps_.Ich1;
  } else if (!caps_.Ich.empty()) {
    out += ExpandCapability(caps_.Ich, 1);
  } else {
    out += caps_.Smir;
  }
}

void FrameEncoder::Frame(const CellBuffer& wanted, const CursorState& cursor, std::string& out) {
  Size size = wanted.GetSize();
  if (!valid_ || shown_.GetSize() != size) StartWholeFrame(size, out);
  const std::size_t rowBytes = sizeof(Cell) * static_cast<std::size_t>(size.Columns);
  for (int y = 0; y < size.Rows; ++y) {
    // Most rows of most frames are as they were: one comparison each.
    if (!wholeFrame_ && std::memcmp(wanted.Row(y), previous_.Row(y), rowBytes) == 0) continue;
    DrawRow(wanted, y, out);
    std::memcpy(previous_.Row(y), wanted.Row(y), rowBytes);
  }
  wholeFrame_ = false;
  PlaceCursor(wanted, cursor, out);
}

void FrameEncoder::StartWholeFrame(Size size, std::string& out) {
  shown_ = CellBuffer(size);
  previous_ = CellBuffer(size);
  out += caps_.Sgr0;
  pen_ = TerminalStyle{};
  penKnown_ = true;
  AfterSgr0();
  if (!utf8_) out += caps_.Enacs;
  out += caps_.Clear;
  cursorX_ = cursorY_ = caps_.Clear.empty() ? -1 : 0;
  valid_ = true;
  wholeFrame_ = true;
}

void FrameEncoder::DrawRow(const CellBuffer& wanted, int y, std::string& out) {
  const int columns = wanted.GetSize().Columns;
  const bool bottomRow = y == wanted.GetSize().Rows - 1;
  // Where writing the bottom-right cell would scroll the screen, it goes
  // alone with automatic margins off, or not at all.
  const bool bottomRightApart = bottomRow && caps_.Am && !caps_.Xenl;
  const Cell* row = wanted.Row(y);
  const Cell* before = previous_.Row(y);  // shown as Look() of it, until this row is drawn
  Cell* shownRow = shown_.Row(y);
  int lastToWrite = caps_.Ech.empty() ? -1 : kNotYetFound;  // found at the row's first blank that may be erased
  for (int x = 0; x < columns; ++x) {
    if (!wholeFrame_ && row[x] == before[x]) continue;
    Cell want = Look(row[x]);
    if (!wholeFrame_ && want == shownRow[x]) continue;
    if (SkipsBottomRight(x, y)) continue;
    if (bottomRightApart && x == columns - 1 && corner_ == Corner::Insert) {
      DrawCornerByInsert(row, y, out);
      continue;
    }
    const Glyph& glyph = glyphs_[want.Char];
    // A blank end of what changes in the row is erased where that is
    // shorter: the cursor stays, and the next row is reached by a move.
    if (lastToWrite != -1 && Erasable(want)) {
      if (lastToWrite == kNotYetFound) lastToWrite = LastToWrite(wanted, y);
      int blanks = 0;
      while (x + blanks <= lastToWrite && Look(row[x + blanks]) == want) ++blanks;
      const bool toTheEnd = blanks > 0 && x + blanks > lastToWrite;
      const bool cornerApart = bottomRightApart && lastToWrite == columns - 1;
      if (toTheEnd && !cornerApart && ErasesBetter(want, blanks)) {
        MoveTo(x, y, out);
        SetPen(styles_[want.Attr], out);
        AppendErase(blanks, out);
        for (int i = x; i <= lastToWrite; ++i) shownRow[i] = want;
        return;
      }
    }
    int count = 1;
    if (glyph.Repeatable && !caps_.Rep.empty()) {
      int limit = bottomRightApart ? columns - 1 : columns;
      int lastChanged = x;
      for (int i = x + 1; i < limit && Look(row[i]) == want; ++i)
        if (wholeFrame_ || shownRow[i] != want) lastChanged = i;
      count = lastChanged - x + 1;
    }
    bool marginsOff = bottomRightApart && x == columns - 1 && corner_ == Corner::MarginsOff;
    MoveTo(x, y, out);
    SetPen(styles_[want.Attr], out);
    SetCharset(glyph.LineDrawing, out);
    if (marginsOff) out += caps_.Rmam;
    if (count > 1) {
      AppendRepeat(glyph, count, out);
    } else {
      out += glyph.Bytes;
    }
    if (marginsOff) out += caps_.Smam;
    for (int i = x; i < x + count; ++i) shownRow[i] = want;
    x += count - 1;
    Advance(x, y);
  }
}

int FrameEncoder::LastToWrite(const CellBuffer& wanted, int y) const {
  const Cell* row = wanted.Row(y);
  const Cell* before = previous_.Row(y);
  const Cell* shownRow = shown_.Row(y);
  for (int x = wanted.GetSize().Columns - 1; x >= 0; --x) {
    if (!wholeFrame_ && (row[x] == before[x] || Look(row[x]) == shownRow[x])) continue;
    if (SkipsBottomRight(x, y)) continue;
    return x;
  }
  return -1;
}

bool FrameEncoder::Erasable(Cell want) const {
  const Glyph& glyph = glyphs_[want.Char];
  const TerminalStyle& style = styles_[want.Attr];
  // Erased cells take the background alone (with bce; the default one
  // without): a blank that shows more than that is written.
  if (glyph.Bytes != " " || glyph.LineDrawing || style.Underline || style.Reverse || style.Blink) return false;
  return caps_.Bce || style.Background < 0;
}

bool FrameEncoder::ErasesBetter(Cell want, int count) const {
  const Glyph& glyph = glyphs_[want.Char];
  std::size_t written = static_cast<std::size_t>(count);
  if (count > 1 && repAnsi_) {
    written = std::min(written, 4 + DigitsOf(count - 1));  // " ESC [ n b"
  } else if (count > 1 && !caps_.Rep.empty()) {
    candidate_.clear();
    AppendRepeat(glyph, count, candidate_);
    written = candidate_.size();
  }
  if (echAnsi_) return 3 + DigitsOf(count) < written;  // ESC [ n X
  return ExpandCapability(caps_.Ech, count).size() < written;
}

void FrameEncoder::Advance(int x, int y) {
  if (x + 1 < shown_.GetSize().Columns) {
    cursorX_ = x + 1;
    cursorY_ = y;
    return;
  }
  // After the last column the cursor waits at the margin (xenl), stays
  // (no am) or has gone to the next row: which column, terminals disagree.
  cursorX_ = -1;
  bool wrapped = caps_.Am && !caps_.Xenl && !(y == shown_.GetSize().Rows - 1);
  cursorY_ = wrapped ? -1 : y;
}

bool FrameEncoder::SgrParams(const TerminalStyle& from, const TerminalStyle& to, std::string& params) const {
  params.clear();
  auto add = [&](const std::string& p) {
    if (!params.empty()) params += ';';
    params += p;
  };
  const std::pair<bool, bool> changes[] = {{from.Bold, to.Bold}, {from.Blink, to.Blink},
                                           {from.Underline, to.Underline}, {from.Reverse, to.Reverse}};
  const SgrPiece* pieces[] = {&bold_, &blink_, &underline_, &reverse_};
  for (int i = 0; i < 4; ++i) {
    auto [before, after] = changes[i];
    if (after && !before) add(pieces[i]->Param);
    if (before && !after) {
      if (pieces[i]->Off.empty()) return false;
      add(pieces[i]->Off);
    }
  }
  if (to.Foreground != from.Foreground) {
    if (to.Foreground < 0) return false;
    add(foreground_[to.Foreground].Param);
  }
  if (to.Background != from.Background) {
    if (to.Background < 0) return false;
    add(background_[to.Background].Param);
  }
  return true;
}

void FrameEncoder::SetPen(const TerminalStyle& style, std::string& out) {
  if (penKnown_ && SameInk(pen_, style)) return;
  if (ansiSgr_) {
    // One sequence: the changes alone, or a reset and the whole style,
    // whichever is shorter.
    bool direct = penKnown_ && SgrParams(pen_, style, sgrChanges_);
    SgrParams(TerminalStyle{}, style, sgrWhole_);
    std::size_t resetCost = sgrWhole_.empty() ? 0 : sgrWhole_.size() + 2;  // ESC [ m, ESC [ 0 ; ... m
    if (direct && (!resetJoins_ || sgrChanges_.size() <= resetCost)) {
      out += "\033[";
      out += sgrChanges_;
      out += 'm';
    } else if (resetJoins_) {
      out += sgrWhole_.empty() ? "\033[m" : "\033[0;";
      if (!sgrWhole_.empty()) {
        out += sgrWhole_;
        out += 'm';
      }
    } else {
      out += caps_.Sgr0;
      AfterSgr0();
      if (!sgrWhole_.empty()) {
        out += "\033[";
        out += sgrWhole_;
        out += 'm';
      }
    }
    pen_ = style;
    penKnown_ = true;
    return;
  }
  // The terminal's own strings, one after another; an attribute goes off
  // only with all of them.
  bool reset = !penKnown_ || (pen_.Bold && !style.Bold) || (pen_.Blink && !style.Blink) ||
               (pen_.Underline && !style.Underline) || (pen_.Reverse && !style.Reverse) ||
               (pen_.Foreground >= 0 && style.Foreground < 0) || (pen_.Background >= 0 && style.Background < 0);
  if (reset) {
    out += caps_.Sgr0;
    AfterSgr0();
  }
  TerminalStyle from = reset ? TerminalStyle{} : pen_;
  if (style.Bold && !from.Bold) out += bold_.Sequence;
  if (style.Blink && !from.Blink) out += blink_.Sequence;
  if (style.Underline && !from.Underline) out += underline_.Sequence;
  if (style.Reverse && !from.Reverse) out += reverse_.Sequence;
  if (style.Foreground >= 0 && style.Foreground != from.Foreground) out += foreground_[style.Foreground].Sequence;
  if (style.Background >= 0 && style.Background != from.Background) out += background_[style.Background].Sequence;
  pen_ = style;
  penKnown_ = true;
}

void FrameEncoder::AfterSgr0() {
  if (utf8_ || caps_.Smacs.empty() || sgr0ResetsCharset_) {
    charset_ = Charset::Normal;
  } else {
    charset_ = Charset::Unknown;
  }
}

void FrameEncoder::SetCharset(bool lineDrawing, std::string& out) {
  Charset want = lineDrawing ? Charset::LineDrawing : Charset::Normal;
  if (charset_ == want) return;
  out += lineDrawing ? caps_.Smacs : caps_.Rmacs;
  charset_ = want;
}

void FrameEncoder::PlaceCursor(const CellBuffer& wanted, const CursorState& cursor, std::string& out) {
  bool shown = cursor.Visible && wanted.Contains(cursor.Where.X, cursor.Where.Y);
  CursorShape want = !shown ? CursorShape::Hidden : cursor.Block ? CursorShape::Block : CursorShape::Underline;
  if (want == CursorShape::Hidden) {
    if (shape_ != CursorShape::Hidden) out += caps_.Civis;
    shape_ = want;
    return;
  }
  MoveTo(cursor.Where.X, cursor.Where.Y, out);
  if (shape_ == want) return;
  // Some very-visible strings do not show a hidden cursor (screen's
  // ESC [ 34 l): the normal one comes first then.
  if (want == CursorShape::Underline || shape_ != CursorShape::Underline) out += caps_.Cnorm;
  if (want == CursorShape::Block) out += caps_.Cvvis;
  shape_ = want;
}

// ---- Cursor movement -------------------------------------------------------

void FrameEncoder::MoveTo(int x, int y, std::string& out) {
  if (cursorY_ == y && cursorX_ == x) return;
  bool have = false;
  auto consider = [&] {
    if (!have || candidate_.size() < best_.size()) {
      best_.swap(candidate_);
      have = true;
    }
  };
  if (!caps_.Cup.empty()) {
    candidate_.clear();
    AppendCup(x, y, candidate_);
    consider();
  }
  if (x == 0 && y == 0 && !caps_.Home.empty()) {
    candidate_ = caps_.Home;
    consider();
  }
  if (cursorY_ == y) {
    if (!caps_.Hpa.empty()) {
      candidate_.clear();
      AppendHpa(x, candidate_);
      consider();
    }
    candidate_.clear();
    if (cursorX_ >= 0 && AppendAlongRow(cursorX_, x, y, candidate_)) consider();
  }
  if (lineFeedKeepsColumn_ && cursorY_ >= 0 && y > cursorY_ && y - cursorY_ <= 4) {
    // Down by line feeds, then along the new row: from the column the
    // cursor keeps, or to the column outright.
    const auto downs = static_cast<std::size_t>(y - cursorY_);
    if (!caps_.Hpa.empty()) {
      candidate_.assign(downs, '\n');
      AppendHpa(x, candidate_);
      consider();
    }
    candidate_.assign(downs, '\n');
    if (cursorX_ >= 0 && AppendAlongRow(cursorX_, x, y, candidate_)) consider();
  }
  if (cursorY_ >= 0 && cursorY_ <= y && y - cursorY_ <= 4 && !caps_.Cr.empty() && (y == cursorY_ || lineFeedDown_)) {
    candidate_ = caps_.Cr;
    candidate_.append(static_cast<std::size_t>(y - cursorY_), '\n');
    if (AppendAlongRow(0, x, y, candidate_)) consider();
  }
  if (have) out += best_;
  cursorX_ = x;
  cursorY_ = y;
}

bool FrameEncoder::AppendAlongRow(int from, int to, int y, std::string& out) const {
  if (to == from) return true;
  if (to < from) {
    if (caps_.Cub1.empty() || from - to > 4) return false;
    for (int i = to; i < from; ++i) out += caps_.Cub1;
    return true;
  }
  std::size_t start = out.size();
  bool have = true;
  if (to - from == 1 && !caps_.Cuf1.empty()) {
    out += caps_.Cuf1;
  } else if (!caps_.Cuf.empty()) {
    AppendCuf(to - from, out);
  } else {
    have = false;
  }
  int rewrite = RewriteCost(from, to, y);
  if (rewrite >= 0 && (!have || static_cast<std::size_t>(rewrite) < out.size() - start)) {
    out.resize(start);
    AppendRewrite(from, to, y, out);
    have = true;
  }
  return have;
}

int FrameEncoder::RewriteCost(int from, int to, int y) const {
  constexpr int kLongest = 8;  // longer stretches are never cheaper than a move
  if (wholeFrame_ || !penKnown_ || to - from > kLongest) return -1;
  int cost = 0;
  for (int x = from; x < to; ++x) {
    const Cell& c = shown_.At(x, y);
    const Glyph& g = glyphs_[c.Char];
    if (!SameInk(styles_[c.Attr], pen_)) return -1;
    if (charset_ != (g.LineDrawing ? Charset::LineDrawing : Charset::Normal)) return -1;
    cost += static_cast<int>(g.Bytes.size());
  }
  return cost;
}

void FrameEncoder::AppendRewrite(int from, int to, int y, std::string& out) const {
  for (int x = from; x < to; ++x) out += glyphs_[shown_.At(x, y).Char].Bytes;
}

void FrameEncoder::AppendCup(int x, int y, std::string& out) const {
  if (!cupAnsi_) {
    out += ExpandCapability(caps_.Cup, y, x);
    return;
  }
  out += "\033[";
  AppendNumber(y + 1, out);
  out += ';';
  AppendNumber(x + 1, out);
  out += 'H';
}

void FrameEncoder::AppendHpa(int x, std::string& out) const {
  if (!hpaAnsi_) {
    out += ExpandCapability(caps_.Hpa, x);
    return;
  }
  out += "\033[";
  AppendNumber(x + 1, out);
  out += 'G';
}

void FrameEncoder::AppendCuf(int n, std::string& out) const {
  if (!cufAnsi_) {
    out += ExpandCapability(caps_.Cuf, n);
    return;
  }
  out += "\033[";
  AppendNumber(n, out);
  out += 'C';
}

void FrameEncoder::AppendErase(int count, std::string& out) const {
  if (!echAnsi_) {
    out += ExpandCapability(caps_.Ech, count);
    return;
  }
  out += "\033[";
  AppendNumber(count, out);
  out += 'X';
}

void FrameEncoder::AppendRepeat(const Glyph& g, int count, std::string& out) const {
  std::size_t start = out.size();
  if (repAnsi_) {
    out += g.Bytes;
    out += "\033[";
    AppendNumber(count - 1, out);
    out += 'b';
  } else {
    out += ExpandCapability(caps_.Rep, static_cast<unsigned char>(g.Bytes[0]), count);
  }
  if (out.size() - start < g.Bytes.size() * static_cast<std::size_t>(count)) return;
  out.resize(start);
  for (int i = 0; i < count; ++i) out += g.Bytes;
}

}  // namespace textscreen
