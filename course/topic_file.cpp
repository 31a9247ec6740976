// SPDX-License-Identifier: BSD-2-Clause
#include "course/topic_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "course/topic_registration.h"

namespace {

constexpr std::uint8_t kSignature[4] = {0x46, 0x42, 0x48, 0x46};  // "FBHF"

}  // namespace

TTopicFile::TTopicFile(std::unique_ptr<TStream> stream) : stream_(std::move(stream)) {
  RegisterTopicTypes();
  TStream& s = *stream_;
  std::uint8_t signature[4] = {};
  s.Seek(0);
  if (s.GetSize() > 4) s.Read(signature, sizeof signature);

  if (std::memcmp(signature, kSignature, sizeof signature) != 0) {
    indexPosition_ = HeaderSize;
    s.Seek(HeaderSize);
    index_ = std::make_unique<TTopicIndex>();
    modified_ = true;
    return;
  }

  const bool wasOk = s.Status == stOk;
  s.Seek(8);
  indexPosition_ = s.ReadInt32();
  s.Seek(indexPosition_);
  TObject* object = s.Get();
  if (auto* index = dynamic_cast<TTopicIndex*>(object); index != nullptr && s.Status == stOk) {
    index_.reset(index);
    return;
  }
  // Not an index: every number shows the substitute page. Anything appended
  // later goes behind the damaged data.
  delete object;
  index_ = std::make_unique<TTopicIndex>();
  if (wasOk) {
    s.Reset();
    const std::int64_t size = s.GetSize();
    indexPosition_ = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(size, HeaderSize, std::numeric_limits<std::int32_t>::max()));
  }
}

TTopicFile::~TTopicFile() {
  if (modified_) WriteBack();
}

std::unique_ptr<TTopicText> TTopicFile::TopicAt(std::int16_t n) {
  TStream& s = *stream_;
  const std::int32_t position = index_->PositionOf(n);
  if (position <= 0 || s.Status != stOk) return MissingTopic();
  s.Seek(position);
  TObject* object = s.Get();
  if (s.Status == stOk) {
    if (auto* topic = dynamic_cast<TTopicText*>(object)) return std::unique_ptr<TTopicText>(topic);
  }
  delete object;
  // A damaged entry costs this topic only; the others still read.
  s.Reset();
  return MissingTopic();
}

std::unique_ptr<TTopicText> TTopicFile::MissingTopic() { return std::make_unique<TTopicText>(); }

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
