// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Turns a frame of cells into the bytes that make a terminal show it. The
// encoder remembers what the terminal shows (cells, attributes, cursor
// position and visibility) and sends only what differs, using what the
// terminal description offers: cursor addressing, colour changes only when
// a colour changes, repeat-character where the terminal has it.
//
// Pure: it writes into a string; the caller sends the whole frame at once.

#include <array>
#include <string>

#include "platform/screen/cell.h"
#include "platform/screen/screen.h"
#include "platform/screen/terminal_capabilities.h"
#include "platform/screen/terminal_style.h"

namespace textscreen {

// What a line feed does on its way to the terminal: the line settings may
// make it a carriage return too (onlcr), or leave it a plain move down.
enum class LineFeed { MayReturnCarriage, KeepsColumn };

class FrameEncoder {
 public:
  FrameEncoder(TerminalCapabilities caps, ColorDepth depth, bool utf8,
               LineFeed lineFeed = LineFeed::MayReturnCarriage);

  // Appends to `out` the bytes that make the terminal show `wanted`, with
  // the cursor as `cursor` says. The first frame, a frame of another size
  // and the first after Invalidate() clear the screen and send every cell.
  void Frame(const CellBuffer& wanted, const CursorState& cursor, std::string& out);

  // Forgets what the terminal shows (a resize, Ctrl-L, a return from a
  // suspend): the next frame is sent whole.
  void Invalidate();

 private:
  // How one code-page-437 character goes out.
  struct Glyph {
    std::string Bytes;
    bool LineDrawing = false;  // a character of the line-drawing set (Smacs)
    bool Repeatable = false;   // plain ASCII, which Rep may repeat
  };
  // One attribute or colour as a parameter of a combined SGR sequence
  // (ESC [ Param m) and as the terminal's own string.
  struct SgrPiece {
    std::string Param;
    std::string Sequence;
    std::string Off;  // the parameter that turns it off alone, if the terminal has one
  };
  enum class Charset { Unknown, Normal, LineDrawing };
  enum class CursorShape { Unknown, Hidden, Underline, Block };
  // How the bottom-right cell is written where writing it would scroll
  // (am without xenl): with automatic margins off, or in front of the cell
  // to its left, which is then inserted before it; or not at all.
  enum class Corner { Plain, MarginsOff, Insert, Skipped };

  void PrepareGlyphs();
  void PrepareSgr();
  void PrepareMoves();

  // A cell reduced to how it looks: the character shown and the first
  // attribute byte that shows alike.
  Cell Look(Cell c) const;
  bool SkipsBottomRight(int x, int y) const;
  void DrawCornerByInsert(const Cell* row, int y, std::string& out);
  void AppendInsertOne(std::string& out) const;

  void StartWholeFrame(Size size, std::string& out);
  void DrawRow(const CellBuffer& wanted, int y, std::string& out);
  // The last column of row y that needs writing; -1 if none does.
  int LastToWrite(const CellBuffer& wanted, int y) const;
  // Whether erasing (ech) gives `want`: a blank that shows only its background.
  bool Erasable(Cell want) const;
  // Whether erasing `count` such cells is shorter than writing them.
  bool ErasesBetter(Cell want, int count) const;
  void SetPen(const TerminalStyle& style, std::string& out);
  // The SGR parameters from `from` to `to`, joined; false if that needs a reset.
  bool SgrParams(const TerminalStyle& from, const TerminalStyle& to, std::string& params) const;
  void SetCharset(bool lineDrawing, std::string& out);
  void AfterSgr0();
  void Advance(int x, int y);
  void PlaceCursor(const CellBuffer& wanted, const CursorState& cursor, std::string& out);

  // Cursor movement, the shortest of the ways the terminal offers.
  void MoveTo(int x, int y, std::string& out);
  // A move along row y from column `from` to `to`; false if there is none.
  bool AppendAlongRow(int from, int to, int y, std::string& out) const;
  // Cost of writing again the unchanged cells [from, to) of row y as they
  // are, with the pen as it is; -1 if that would change how they look.
  int RewriteCost(int from, int to, int y) const;
  void AppendRewrite(int from, int to, int y, std::string& out) const;
  void AppendCup(int x, int y, std::string& out) const;
  void AppendHpa(int x, std::string& out) const;
  void AppendCuf(int n, std::string& out) const;
  void AppendRepeat(const Glyph& g, int count, std::string& out) const;
  void AppendErase(int count, std::string& out) const;

  TerminalCapabilities caps_;
  ColorDepth depth_;
  bool utf8_;
  LineFeed lineFeed_;

  std::array<Glyph, 256> glyphs_;
  std::array<std::uint8_t, 256> glyphAlike_{};  // first character that goes out as the same bytes
  std::array<TerminalStyle, 256> styles_;      // by attribute byte, only what the terminal can show
  std::array<std::uint8_t, 256> lookAlike_{};  // first attribute byte that shows as the same style

  bool ansiSgr_ = false;      // every piece is ESC [ Param m: joined into one sequence
  bool resetJoins_ = false;   // ... and Sgr0 is ESC [ m, joined as parameter 0
  bool sgr0ResetsCharset_ = false;
  SgrPiece bold_, blink_, underline_, reverse_;
  std::array<SgrPiece, 16> foreground_;
  std::array<SgrPiece, 8> background_;

  bool cupAnsi_ = false, hpaAnsi_ = false, cufAnsi_ = false, repAnsi_ = false, echAnsi_ = false;
  bool lineFeedDown_ = false;         // Cud1 is a line feed, usable after Cr
  bool lineFeedKeepsColumn_ = false;  // ... and alone, the column staying
  Corner corner_ = Corner::Plain;

  // What the terminal shows.
  bool valid_ = false;
  bool wholeFrame_ = false;  // this frame sends every cell
  CellBuffer shown_;         // cells as Look() reduces them
  CellBuffer previous_;      // the last frame as given: a row equal to its row there is shown already
  TerminalStyle pen_;
  bool penKnown_ = false;
  Charset charset_ = Charset::Unknown;
  int cursorX_ = -1;  // -1: column unknown (after the last column, say)
  int cursorY_ = -1;  // -1: position unknown
  CursorShape shape_ = CursorShape::Unknown;

  mutable std::string candidate_, best_;
  std::string sgrChanges_, sgrWhole_;
};

}  // namespace textscreen
