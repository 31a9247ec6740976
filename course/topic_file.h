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
// asked, in one read each; the header and the index take four reads
// whatever their size. A file that does not begin with the signature opens
// with an empty index and is marked modified: destroying the reader then
// writes a header and that index (on a read-only file the writes only
// leave an error status).
//
// A damaged file never fails a lookup, but it says so (Damaged): an index
// that does not read leaves the index empty; an index whose entries cannot
// all be topics of this file (see CheckIndex) is kept, each entry read on
// its own; and a topic that does not fill its place (from its start to
// where the next object begins, as writing leaves them), or whose cross
// references leave its text, gives DamagedTopic's page. (A file in which a
// topic number was written twice, leaving the first copy unindexed, counts
// as damaged too.)

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "course/topic_index.h"
#include "course/topic_text.h"
#include "platform/tv/stream.h"

class TTopicFile : public TObject {
 public:
  static constexpr std::int32_t HeaderSize = 12;

  // The smallest topic object: type number, paragraph count, reference
  // count. The largest: 32,767 paragraphs of 32,767 bytes in all and
  // 13,107 references.
  static constexpr std::int32_t MinTopicBytes = 6;
  static constexpr std::int32_t MaxTopicBytes = 2 + 2 + 3 * 32767 + 32767 + 2 + 5 * 13107;

  // Takes the stream, opened or not; the caller checks its Status after,
  // and then Damaged. `fileName` is what the damaged page calls the file.
  explicit TTopicFile(std::unique_ptr<TStream> stream, std::string fileName = {});
  // The write-back when modified, then the stream is closed.
  ~TTopicFile() override;
  TTopicFile(const TTopicFile&) = delete;
  TTopicFile& operator=(const TTopicFile&) = delete;

  // Topic n read from the file, or MissingTopic's page when there is no
  // such topic or it does not read.
  std::unique_ptr<TTopicText> TopicAt(std::int16_t n);
  // The page that stands in for a number without a topic; empty here.
  virtual std::unique_ptr<TTopicText> MissingTopic();
  // The page that stands in for a topic that is there but damaged;
  // MissingTopic's here.
  virtual std::unique_ptr<TTopicText> DamagedTopic();

  // Whether the file has shown itself damaged: it is not a topic file (no
  // signature; an empty file too), its index does not read or does not
  // fit the file, or a topic read so far did not. Only a reader of a whole
  // file can trust what it shows.
  bool Damaged() const { return damaged_; }
  const std::string& FileName() const { return fileName_; }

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

 protected:
  // For readers that know more of what their file must hold.
  void MarkDamaged() { damaged_ = true; }
  // Reads the whole file at once and every topic in it, so that Damaged
  // says at once what TopicAt would find: for a file that is small and
  // read at random, as help is.
  void CheckEveryTopic();

 private:
  // Whether the index can describe this file: every entry absent (0) or
  // the start of a topic of at least MinTopicBytes inside the file, outside
  // the header and the index, no two at one place or closer than that; and
  // nothing before the first object nor between the index and what follows
  // it. A writer never leaves a negative entry.
  bool CheckIndex(std::int64_t size) const;
  // Where the objects of the file begin, in order: the limits that each
  // topic must keep within. From a damaged index only the index itself.
  void FindLimits(bool trustEntries);
  // The position past which the topic at `position` cannot reach.
  std::int64_t LimitAfter(std::int32_t position);
  // The topic object at `position`, read whole and checked; null when it
  // is damaged.
  std::unique_ptr<TTopicText> ReadTopic(std::int32_t position);
  // The topic in `bytes`, the start of a place of `place` bytes, checked;
  // null when it is damaged.
  std::unique_ptr<TTopicText> TopicFrom(std::vector<std::uint8_t> bytes, std::int64_t place) const;

  std::unique_ptr<TStream> stream_;
  std::unique_ptr<TTopicIndex> index_;
  std::int32_t indexPosition_ = HeaderSize;
  bool modified_ = false;
  bool damaged_ = false;
  std::string fileName_;
  std::vector<std::int64_t> limits_;  // sorted object starts (see FindLimits)
  bool limitsKnown_ = false;
  bool trustEntries_ = true;
};
