// SPDX-License-Identifier: BSD-2-Clause
#include "course/topic_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "course/topic_registration.h"
#include "platform/tv/memory_stream.h"

namespace {

constexpr std::uint8_t kSignature[4] = {0x46, 0x42, 0x48, 0x46};  // "FBHF"

std::int32_t Int32At(const std::uint8_t* b) {
  return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                                   std::uint32_t{b[3]} << 24);
}

// Type number and count of the index object, before its entries.
constexpr std::int64_t kIndexHead = 4;

// Each cross reference marks at least one character of the text, after the
// one before it, as the compiler makes them.
bool RefsInText(const TTopicText& topic) {
  const int length = topic.TextLength();
  int free = 1;  // the first position a reference may begin at
  for (const TCrossRefRec& ref : topic.CrossRefs()) {
    if (ref.Length == 0 || ref.TextPos < free || ref.TextPos + ref.Length - 1 > length) return false;
    free = ref.TextPos + ref.Length;
  }
  return true;
}

}  // namespace

TTopicFile::TTopicFile(std::unique_ptr<TStream> stream, std::string fileName)
    : stream_(std::move(stream)), fileName_(std::move(fileName)) {
  RegisterTopicTypes();
  TStream& s = *stream_;
  // The header in one read: signature, size (never read), index position.
  std::uint8_t header[HeaderSize] = {};
  s.Seek(0);
  const std::int64_t size = s.GetSize();
  if (size >= HeaderSize) {
    s.Read(header, sizeof header);
  } else if (size > 4) {
    s.Read(header, sizeof kSignature);
  }

  if (std::memcmp(header, kSignature, sizeof kSignature) != 0) {
    indexPosition_ = HeaderSize;
    s.Seek(HeaderSize);
    index_ = std::make_unique<TTopicIndex>();
    modified_ = true;
    damaged_ = true;  // nothing to read here: for a writer, a new file
    return;
  }

  const bool wasOk = s.Status == stOk;
  indexPosition_ = Int32At(header + 8);
  TObject* object = nullptr;
  if (indexPosition_ >= HeaderSize) {
    s.Seek(indexPosition_);
    object = s.Get();
  }
  if (auto* index = dynamic_cast<TTopicIndex*>(object); index != nullptr && s.Status == stOk) {
    index_.reset(index);
    trustEntries_ = CheckIndex(size);
    if (!trustEntries_) damaged_ = true;
    return;
  }
  // Not an index: every number shows the substitute page. Anything appended
  // later goes behind the damaged data.
  delete object;
  index_ = std::make_unique<TTopicIndex>();
  damaged_ = true;
  if (wasOk) {
    s.Reset();
    const std::int64_t now = s.GetSize();
    indexPosition_ = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(now, HeaderSize, std::numeric_limits<std::int32_t>::max()));
  }
}

bool TTopicFile::CheckIndex(std::int64_t size) const {
  const std::int64_t indexEnd = std::int64_t{indexPosition_} + kIndexHead + 4 * std::int64_t{index_->Count()};
  if (indexEnd > size) return false;
  std::vector<std::int32_t> starts;
  starts.reserve(static_cast<std::size_t>(index_->Count()));
  for (int i = 0; i < index_->Count(); ++i) {
    const std::int32_t p = index_->PositionOf(i);
    if (p < 0) return false;
    if (p == 0) continue;
    if (p < HeaderSize || std::int64_t{p} + MinTopicBytes > size) return false;
    if (p >= indexPosition_ && p < indexEnd) return false;
    starts.push_back(p);
  }
  if (!std::is_sorted(starts.begin(), starts.end())) std::sort(starts.begin(), starts.end());
  for (std::size_t i = 1; i < starts.size(); ++i) {
    if (starts[i] - starts[i - 1] < MinTopicBytes) return false;  // one place twice, or no room between
  }
  const auto afterIndex = std::lower_bound(starts.begin(), starts.end(), indexPosition_);
  if (afterIndex != starts.begin() && indexPosition_ - *(afterIndex - 1) < MinTopicBytes) return false;
  // The objects lie one behind the other from the header on, and the file
  // ends with the last of them.
  const std::int32_t first = starts.empty() ? indexPosition_ : std::min(starts.front(), indexPosition_);
  if (first != HeaderSize) return false;
  if (indexEnd != size && (afterIndex == starts.end() || *afterIndex != indexEnd)) return false;
  return true;
}

void TTopicFile::FindLimits(bool trustEntries) {
  limits_.clear();
  if (trustEntries) {
    for (int i = 0; i < index_->Count(); ++i) {
      if (index_->PositionOf(i) > 0) limits_.push_back(index_->PositionOf(i));
    }
  }
  limits_.push_back(indexPosition_);
  limits_.push_back(std::int64_t{indexPosition_} + kIndexHead + 4 * std::int64_t{index_->Count()});
  std::sort(limits_.begin(), limits_.end());
  limitsKnown_ = true;
}

std::int64_t TTopicFile::LimitAfter(std::int32_t position) {
  if (!limitsKnown_) FindLimits(trustEntries_);
  const auto next = std::upper_bound(limits_.begin(), limits_.end(), std::int64_t{position});
  return next != limits_.end() ? *next : std::numeric_limits<std::int64_t>::max();
}

std::unique_ptr<TTopicText> TTopicFile::ReadTopic(std::int32_t position) {
  TStream& s = *stream_;
  const std::int64_t end = std::min(LimitAfter(position), s.GetSize());
  if (position < HeaderSize || end - position < MinTopicBytes) return nullptr;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::int64_t>(end - position, MaxTopicBytes)));
  s.Seek(position);
  s.Read(bytes.data(), bytes.size());
  if (s.Status != stOk) {
    s.Reset();
    return nullptr;
  }
  return TopicFrom(std::move(bytes), end - position);
}

std::unique_ptr<TTopicText> TTopicFile::TopicFrom(std::vector<std::uint8_t> bytes, std::int64_t place) const {
  TMemoryStream object(std::move(bytes));
  std::unique_ptr<TObject> got(object.Get());
  auto* topic = dynamic_cast<TTopicText*>(got.get());
  if (object.Status != stOk || topic == nullptr || !RefsInText(*topic)) return nullptr;
  // Behind a whole index every topic fills its place: writing puts each
  // object right behind the one before.
  if (trustEntries_ && object.GetPos() != place) return nullptr;
  got.release();
  return std::unique_ptr<TTopicText>(topic);
}

void TTopicFile::CheckEveryTopic() {
  TStream& s = *stream_;
  if (damaged_ || s.Status != stOk) return;
  const std::int64_t size = s.GetSize();
  std::vector<std::uint8_t> file(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
  s.Seek(0);
  s.Read(file.data(), file.size());
  if (s.Status != stOk) {
    s.Reset();
    damaged_ = true;
    return;
  }
  for (int i = 0; i < index_->Count() && !damaged_; ++i) {
    const std::int32_t position = index_->PositionOf(i);
    if (position <= 0) continue;
    const std::int64_t end = std::min(LimitAfter(position), size);
    const std::int64_t place = end - position;
    if (place < MinTopicBytes || place > MaxTopicBytes) {
      damaged_ = true;
      break;
    }
    const auto from = file.begin() + position;
    if (!TopicFrom(std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(place)), place)) damaged_ = true;
  }
}

TTopicFile::~TTopicFile() {
  if (modified_) WriteBack();
}

std::unique_ptr<TTopicText> TTopicFile::TopicAt(std::int16_t n) {
  const std::int32_t position = index_->PositionOf(n);
  if (position <= 0 || stream_->Status != stOk) return MissingTopic();
  if (auto topic = ReadTopic(position)) return topic;
  // A damaged entry costs this topic only; the others still read.
  damaged_ = true;
  return DamagedTopic();
}

std::unique_ptr<TTopicText> TTopicFile::MissingTopic() { return std::make_unique<TTopicText>(); }

std::unique_ptr<TTopicText> TTopicFile::DamagedTopic() { return MissingTopic(); }

bool TTopicFile::AppendTopic(std::int16_t n, const TTopicText& topic) {
  TStream& s = *stream_;
  if (n < 0 || n >= TTopicIndex::MaxCount || s.Status != stOk) return false;
  s.Seek(indexPosition_);
  s.Put(&topic);
  const std::int64_t end = s.GetPos();
  if (s.Status != stOk || end > std::numeric_limits<std::int32_t>::max()) return false;
  index_->SetPosition(n, indexPosition_);
  indexPosition_ = static_cast<std::int32_t>(end);
  modified_ = true;
  limitsKnown_ = false;
  return true;
}

void TTopicFile::WriteBack() {
  modified_ = false;
  TStream& s = *stream_;
  s.Seek(indexPosition_);
  s.Put(index_.get());
  const std::int64_t size = s.GetSize();
  s.Seek(0);
  s.Write(kSignature, sizeof kSignature);
  s.WriteInt32(static_cast<std::int32_t>(size - 8));
  s.WriteInt32(indexPosition_);
  s.Flush();
}
