// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// A topic in memory: paragraphs of 8-bit text plus a table of cross
// references, and the operations that turn them into screen lines.
//
// Lines are made on demand by breaking paragraphs at the current wrap
// width; nothing is stored per line. LineAt continues from the line it
// returned last, so a view that asks for consecutive lines wraps the text
// once per screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tv/objects.h"

class TStream;

// One paragraph: the three fields and the text bytes in one allocation.
// Made by New, freed by Free (the topic that holds it does that).
struct TParagraphRec {
  TParagraphRec* Next = nullptr;
  std::uint8_t Wrap = 0;  // 0: lines as they are; otherwise wrapped at the width
  std::uint16_t TextLength = 0;

  char* Chars() { return reinterpret_cast<char*>(this + 1); }
  const char* Chars() const { return reinterpret_cast<const char*>(this + 1); }
  std::string_view Text() const { return {Chars(), TextLength}; }

  // Texts longer than 65,535 bytes are cut to that.
  static TParagraphRec* New(std::uint8_t wrap, std::string_view text);
  // `length` bytes of zeros, to be filled.
  static TParagraphRec* New(std::uint8_t wrap, std::uint16_t length);
  static void Free(TParagraphRec* p);
};

// Held as the file holds it: target topic, 1-based position in the topic's
// text (over all paragraphs, CRs included), length.
struct TCrossRefRec {
  std::int16_t Target = 0;
  std::int16_t TextPos = 0;
  std::uint8_t Length = 0;
};

// A cross reference clipped to a text of `total` bytes (total > 0): its
// 1-based position, never before the first byte or past the last, and the
// length left of it inside the text.
struct TClippedCrossRef {
  int Pos = 1;
  int Length = 0;
};
TClippedCrossRef ClipCrossRef(const TCrossRefRec& ref, int total);

// Where a cross reference lands at the current wrap width.
struct TCrossRefPlace {
  std::int16_t Column = 0;  // 0-based within the line
  std::int16_t Line = 0;    // 1-based, as LineAt counts
  std::uint8_t Length = 0;
  std::int16_t Target = 0;
};

inline constexpr char kCr = 13;

class TTopicText : public TObject {
 public:
  // Bounds of the stored form: positions are int16, and each table's size
  // in bytes fits 16 bits.
  static constexpr int MaxTextLength = 32767;
  static constexpr int MaxCrossRefs = 13107;
  static constexpr int MaxLineLength = 255;

  TTopicText() = default;
  // Stream form after the type number: int16 paragraph count; per paragraph
  // uint16 length, uint8 wrap, the bytes; int16 reference count; 5 bytes per
  // reference. Data past the limits above sets stError and leaves what was
  // read so far.
  explicit TTopicText(TStream& s);
  ~TTopicText() override;
  TTopicText(const TTopicText&) = delete;
  TTopicText& operator=(const TTopicText&) = delete;

  void Store(TStream& s) const;

  // Takes ownership of p and links it behind the last paragraph.
  void AppendParagraph(TParagraphRec* p);
  void AppendCrossRef(const TCrossRefRec& ref) { refs_.push_back(ref); }

  // The width at which paragraphs with wrap set are broken. Breaking takes
  // a width outside 1..254 as the nearest of those (0, the value after
  // loading, would otherwise never end a line).
  void SetWrapWidth(std::int16_t width);
  std::int16_t WrapWidth() const { return wrapWidth_; }

  std::int16_t LineCount() const;
  // Line n, counted from 1; the empty string outside 1..LineCount.
  std::string LineAt(std::int16_t n);

  std::int16_t CrossRefCount() const { return static_cast<std::int16_t>(refs_.size()); }
  // Reference i, counted from 1; all zeros outside 1..CrossRefCount. A
  // reference that reaches outside the text is clipped to it first.
  TCrossRefPlace CrossRefAt(std::int16_t i) const;

  // One line of p starting at `offset` (0 <= offset < TextLength), which is
  // advanced past it. A trailing CR is not part of the line.
  std::string_view BreakLine(const TParagraphRec& p, int& offset) const;

  const TParagraphRec* FirstParagraph() const { return paragraphs_; }
  const std::vector<TCrossRefRec>& CrossRefs() const { return refs_; }
  // Bytes of all paragraphs together.
  int TextLength() const;

 private:
  int Width() const;

  TParagraphRec* paragraphs_ = nullptr;
  TParagraphRec* last_ = nullptr;
  std::vector<TCrossRefRec> refs_;
  std::int16_t wrapWidth_ = 0;

  // Where the line last returned by LineAt ended.
  std::int16_t cacheLine_ = 32767;
  int cacheOffset_ = 0;
  const TParagraphRec* cacheParagraph_ = nullptr;
};
