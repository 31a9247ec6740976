// SPDX-License-Identifier: BSD-2-Clause
#include "course/topic_text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/tv/stream.h"

// ---- Paragraphs

TParagraphRec* TParagraphRec::New(std::uint8_t wrap, std::uint16_t length) {
  void* block = ::operator new(sizeof(TParagraphRec) + length);
  auto* p = new (block) TParagraphRec;
  p->Wrap = wrap;
  p->TextLength = length;
  std::memset(p->Chars(), 0, length);
  return p;
}

TParagraphRec* TParagraphRec::New(std::uint8_t wrap, std::string_view text) {
  const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(text.size(), 65535));
  TParagraphRec* p = New(wrap, length);
  if (length > 0) std::memcpy(p->Chars(), text.data(), length);
  return p;
}

void TParagraphRec::Free(TParagraphRec* p) {
  if (p == nullptr) return;
  p->~TParagraphRec();
  ::operator delete(p);
}

// ---- Stream form

TTopicText::TTopicText(TStream& s) {
  const std::int16_t count = s.ReadInt16();
  int total = 0;
  for (int i = 0; i < count && s.Status == stOk; ++i) {
    const std::uint16_t length = s.ReadUint16();
    const std::uint8_t wrap = s.ReadUint8();
    if (s.Status != stOk) return;
    if (total + length > MaxTextLength) {
      s.Error(stError, length);
      return;
    }
    TParagraphRec* p = TParagraphRec::New(wrap, length);
    AppendParagraph(p);
    s.Read(p->Chars(), length);
    total += length;
  }
  const std::int16_t refCount = s.ReadInt16();
  if (s.Status != stOk) return;
  if (refCount < 0 || refCount > MaxCrossRefs) {
    s.Error(stError, refCount);
    return;
  }
  refs_.reserve(static_cast<std::size_t>(refCount));
  for (int i = 0; i < refCount; ++i) {
    TCrossRefRec ref;
    ref.Target = s.ReadInt16();
    ref.TextPos = s.ReadInt16();
    ref.Length = s.ReadUint8();
    if (s.Status != stOk) return;
    refs_.push_back(ref);
  }
}

TTopicText::~TTopicText() {
  while (paragraphs_ != nullptr) {
    TParagraphRec* next = paragraphs_->Next;
    TParagraphRec::Free(paragraphs_);
    paragraphs_ = next;
  }
}

void TTopicText::Store(TStream& s) const {
  int count = 0;
  for (const TParagraphRec* p = paragraphs_; p != nullptr; p = p->Next) ++count;
  // What Load would refuse is not written.
  if (count > std::numeric_limits<std::int16_t>::max() || TextLength() > MaxTextLength ||
      static_cast<int>(refs_.size()) > MaxCrossRefs) {
    s.Error(stError, count);
    return;
  }
  s.WriteInt16(static_cast<std::int16_t>(count));
  for (const TParagraphRec* p = paragraphs_; p != nullptr; p = p->Next) {
    s.WriteUint16(p->TextLength);
    s.WriteUint8(p->Wrap);
    s.Write(p->Chars(), p->TextLength);
  }
  s.WriteInt16(static_cast<std::int16_t>(refs_.size()));
  for (const TCrossRefRec& ref : refs_) {
    s.WriteInt16(ref.Target);
    s.WriteInt16(ref.TextPos);
    s.WriteUint8(ref.Length);
  }
}

// ---- Building

void TTopicText::AppendParagraph(TParagraphRec* p) {
  if (p == nullptr) return;
  p->Next = nullptr;
  if (last_ == nullptr) {
    paragraphs_ = p;
  } else {
    last_->Next = p;
  }
  last_ = p;
  cacheLine_ = 32767;
}

int TTopicText::TextLength() const {
  int total = 0;
  for (const TParagraphRec* p = paragraphs_; p != nullptr; p = p->Next) total += p->TextLength;
  return total;
}

// ---- Lines

void TTopicText::SetWrapWidth(std::int16_t width) {
  const int before = Width();
  wrapWidth_ = width;
  if (Width() != before) cacheLine_ = 32767;
}

int TTopicText::Width() const { return std::clamp<int>(wrapWidth_, 1, 254); }

std::string_view TTopicText::BreakLine(const TParagraphRec& p, int& offset) const {
  const int length = p.TextLength;
  const char* text = p.Chars();
  if (offset < 0 || offset >= length) {
    offset = length;
    return {};
  }
  // Up to and including the first CR among the next 256 bytes. Without one
  // the line is cut after 255 bytes, the most a line holds, and the rest
  // follows on the next line.
  const int look = std::min(256, length - offset);
  const void* cr = std::memchr(text + offset, kCr, static_cast<std::size_t>(look));
  int n = cr != nullptr ? static_cast<int>(static_cast<const char*>(cr) - (text + offset)) + 1
                        : std::min(look, MaxLineLength);

  const int width = Width();
  if (p.Wrap != 0 && n >= width) {
    int at = offset + width;
    if (at == length) {
      n = length - offset;
    } else {
      auto blank = [&](int k) { return text[k] == ' ' || text[k] == kCr || text[k] == '\n'; };
      while (at > offset && !blank(at)) --at;
      n = at == offset ? width : at - offset + 1;
    }
  }

  std::string_view line(text + offset, static_cast<std::size_t>(n));
  offset += n;
  if (!line.empty() && line.back() == kCr) line.remove_suffix(1);
  return line;
}

std::int16_t TTopicText::LineCount() const {
  int count = 0;
  for (const TParagraphRec* p = paragraphs_; p != nullptr; p = p->Next) {
    for (int offset = 0; offset < p->TextLength;) {
      BreakLine(*p, offset);
      ++count;
    }
  }
  return static_cast<std::int16_t>(std::min(count, 32767));
}

std::string TTopicText::LineAt(std::int16_t n) {
  if (n < 1) return {};
  const TParagraphRec* p = paragraphs_;
  int offset = 0;
  int toGo = n;
  if (cacheLine_ < n && cacheParagraph_ != nullptr) {
    p = cacheParagraph_;
    offset = cacheOffset_;
    toGo = n - cacheLine_;
  }
  while (p != nullptr) {
    if (offset >= p->TextLength) {
      p = p->Next;
      offset = 0;
      continue;
    }
    const std::string_view line = BreakLine(*p, offset);
    if (--toGo == 0) {
      cacheLine_ = n;
      cacheOffset_ = offset;
      cacheParagraph_ = p;
      return std::string(line);
    }
  }
  // Past the end the cache keeps the last line that was found.
  return {};
}

// ---- Cross references

TClippedCrossRef ClipCrossRef(const TCrossRefRec& ref, int total) {
  int pos = ref.TextPos;
  int length = ref.Length;
  if (pos < 1) {
    length -= 1 - pos;
    pos = 1;
  }
  if (pos > total) {
    pos = total;
    length = 0;
  }
  return {pos, std::clamp(length, 0, total - pos + 1)};
}

TCrossRefPlace TTopicText::CrossRefAt(std::int16_t i) const {
  if (i < 1 || i > CrossRefCount()) return {};
  const TCrossRefRec& ref = refs_[static_cast<std::size_t>(i - 1)];
  TCrossRefPlace place;
  place.Target = ref.Target;

  const int total = TextLength();
  if (total == 0) return place;
  const auto [pos, length] = ClipCrossRef(ref, total);

  const TParagraphRec* p = paragraphs_;
  int paraStart = 0;
  int offset = 0;
  int lineStart = 0;
  int line = 0;
  while (p != nullptr && paraStart + offset < pos) {
    if (offset >= p->TextLength) {
      paraStart += p->TextLength;
      p = p->Next;
      offset = 0;
      continue;
    }
    lineStart = paraStart + offset;
    BreakLine(*p, offset);
    ++line;
  }
  place.Column = static_cast<std::int16_t>(pos - lineStart - 1);
  place.Line = static_cast<std::int16_t>(std::min(line, 32767));
  place.Length = static_cast<std::uint8_t>(length);
  return place;
}
