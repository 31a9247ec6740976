// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// What the stream tests share: a note holding one string, a sorted index
// of notes keyed by their text, and a scratch directory for files.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/tv/framework_registrations.h"
#include "platform/tv/sorted_collection.h"
#include "platform/tv/stream.h"
#include "platform/tv/stream_registry.h"

// Counts the notes alive, so that tests see every item freed exactly once.
class TNote : public TObject {
 public:
  explicit TNote(std::string text) : Text(std::move(text)) { ++Live; }
  explicit TNote(TStream& s) : Text(s.ReadStr()) { ++Live; }
  ~TNote() override { --Live; }
  void Store(TStream& s) const { s.WriteStr(Text); }

  std::string Text;
  static inline int Live = 0;
};

class TNoteIndex : public TSortedCollection {
 public:
  using TSortedCollection::TSortedCollection;
  const void* KeyOf(const TObject* item) const override { return &static_cast<const TNote*>(item)->Text; }
  int Compare(const void* a, const void* b) const override {
    return static_cast<const std::string*>(a)->compare(*static_cast<const std::string*>(b));
  }
};

inline constexpr std::uint16_t kNoteType = 9001;       // 0x2329
inline constexpr std::uint16_t kNoteIndexType = 9002;  // 0x232A

inline void RegisterTestTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterObjects();
  RegisterType(StreamRec<TNote>(kNoteType, "TNote"));
  RegisterType(StreamRec<TNoteIndex>(kNoteIndexType, "TNoteIndex"));
}

// A fresh directory, removed with everything in it at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tamso-tv-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string Path(const std::string& name) const { return path_ + "/" + name; }

  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                       static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> ReadFile(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string path_;
};
