// SPDX-License-Identifier: BSD-2-Clause
// libFuzzer target: arbitrary bytes opened as a topic file. Every index
// entry is looked up; each topic is laid out at several widths, every line
// fetched (forwards, then backwards, which defeats the line cache) and
// every cross reference located. Whatever comes in, a lookup gives a
// topic, a reference lands on a line that exists, within it, and a topic
// that read cleanly writes back to bytes that read back the same. Reading
// every topic when the file opens (as help does) finds a file damaged
// exactly when looking up every number does.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "course/topic_file.h"
#include "course/topic_registration.h"
#include "platform/tv/memory_stream.h"

namespace {

std::vector<std::uint8_t> Stored(const TTopicText& topic) {
  TMemoryStream out;
  out.Put(&topic);
  return out.Data();
}

void Exercise(TTopicText& topic) {
  for (std::int16_t width : {0, 1, 7, 46, 74, 254, 300}) {
    topic.SetWrapWidth(width);
    const std::int16_t count = topic.LineCount();
    for (std::int16_t n = 1; n <= count + 1; ++n) {
      if (topic.LineAt(n).size() > TTopicText::MaxLineLength) __builtin_trap();
    }
    for (std::int16_t n = count; n >= 1; --n) topic.LineAt(n);
    for (std::int16_t i = 0; i <= topic.CrossRefCount() + 1; ++i) {
      const TCrossRefPlace place = topic.CrossRefAt(i);
      if (place.Line < 0 || place.Line > count || place.Column < 0) __builtin_trap();
      if (place.Line > 0 && static_cast<std::size_t>(place.Column) > topic.LineAt(place.Line).size()) __builtin_trap();
    }
  }
}

// A reader that checks every topic as it opens.
class TCheckedFile : public TTopicFile {
 public:
  explicit TCheckedFile(std::unique_ptr<TStream> stream) : TTopicFile(std::move(stream)) { CheckEveryTopic(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RegisterTopicTypes();
  TTopicFile file(std::make_unique<TMemoryStream>(std::vector<std::uint8_t>(data, data + size)));
  const int count = file.Index().Count();
  for (int n = -1; n <= count; ++n) {
    std::unique_ptr<TTopicText> topic = file.TopicAt(static_cast<std::int16_t>(n));
    if (topic == nullptr) __builtin_trap();
    Exercise(*topic);
    const std::vector<std::uint8_t> once = Stored(*topic);
    TMemoryStream again(once);
    std::unique_ptr<TObject> copy(again.Get());
    if (again.Status != stOk || Stored(*dynamic_cast<TTopicText*>(copy.get())) != once) __builtin_trap();
  }
  TCheckedFile checked(std::make_unique<TMemoryStream>(std::vector<std::uint8_t>(data, data + size)));
  if (checked.Damaged() != file.Damaged()) __builtin_trap();
  return 0;
}
