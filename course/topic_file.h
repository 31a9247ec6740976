// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// TTopicFile: reads topics by number from a topic file, and writes one.
//
//   offset 0   "FBHF"
//          4   int32 file size minus 8 (never read)
//          8   int32 offset of the index object
//         12   topic objects (type 10000) and the index object (10001)
//
// The reader keeps only the index in memory and reads each topic anew when
// asked. A file that does not begin with the signature opens with an empty
// index and is marked modified: destroying the reader then writes a header
// and that index (on a read-only file the writes only leave an error
// status). A damaged file never fails a lookup: an index that does not read
// leaves the index empty, and a topic that does not read gives the
// substitute page, as a missing one does.

#include <cstdint>
#include <memory>

#include "course/topic_index.h"
#include "course/topic_text.h"
#include "platform/tv/stream.h"

class TTopicFile : public TObject {
 public:
  static constexpr std::int32_t HeaderSize = 12;

  // Takes the stream, opened or not; the caller checks its Status after.
  explicit TTopicFile(std::unique_ptr<TStream> stream);
  // The write-back when modified, then the stream is closed.
  ~TTopicFile() override;
  TTopicFile(const TTopicFile&) = delete;
  TTopicFile& operator=(const TTopicFile&) = delete;

  // Topic n read from the file, or MissingTopic's page when there is no
  // such topic or it does not read.
  std::unique_ptr<TTopicText> TopicAt(std::int16_t n);
  // The page that stands in for a number without a topic; empty here.
  virtual std::unique_ptr<TTopicText> MissingTopic();

  // Writing: stores the topic where the index stood and records it as
  // topic n; the index moves behind it. False, with nothing recorded, when
  // n is outside the index's range or the stream fails.
  bool AppendTopic(std::int16_t n, const TTopicText& topic);
  // Writes the index at its position and then the header, and clears
  // Modified. A stream in error is left as it is.
  void WriteBack();

  TStream& Stream() { return *stream_; }
  bool Modified() const { return modified_; }
  const TTopicIndex& Index() const { return *index_; }
  std::int32_t IndexPosition() const { return indexPosition_; }

 private:
  std::unique_ptr<TStream> stream_;
  std::unique_ptr<TTopicIndex> index_;
  std::int32_t indexPosition_ = HeaderSize;
  bool modified_ = false;
};
