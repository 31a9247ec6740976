// SPDX-License-Identifier: BSD-2-Clause
// libFuzzer target: arbitrary bytes read with Get, as a data file holding a
// collection would be. Registered are the framework's collection, a sorted
// collection and an item of two strings (the shape of the program's data
// files). Whatever comes in, reading must end cleanly; what reads without
// error must write back, and that form must read back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/framework_registrations.h"
#include "platform/tv/memory_stream.h"
#include "platform/tv/sorted_collection.h"
#include "platform/tv/stream_registry.h"

namespace {

class TFuzzEntry : public TObject {
 public:
  explicit TFuzzEntry(TStream& s) : Term(s.ReadStr()), Text(s.ReadStr()) {}
  void Store(TStream& s) const {
    s.WriteStr(Term);
    s.WriteStr(Text);
  }
  std::string Term, Text;
};

// Items of any type may turn up in the data; those without a term sort as
// the empty string.
class TFuzzIndex : public TSortedCollection {
 public:
  using TSortedCollection::TSortedCollection;
  const void* KeyOf(const TObject* item) const override {
    static const std::string none;
    const auto* entry = dynamic_cast<const TFuzzEntry*>(item);
    return entry != nullptr ? &entry->Term : &none;
  }
  int Compare(const void* a, const void* b) const override {
    return static_cast<const std::string*>(a)->compare(*static_cast<const std::string*>(b));
  }
};

std::vector<std::uint8_t> Written(const TObject* object) {
  TMemoryStream out;
  out.Put(object);
  if (out.Status != stOk) __builtin_trap();
  return out.Data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterObjects();
    RegisterType(StreamRec<TFuzzEntry>(1001, "TFuzzEntry"));
    RegisterType(StreamRec<TFuzzIndex>(1002, "TFuzzIndex"));
    return true;
  }();
  (void)registered;

  TMemoryStream in(std::vector<std::uint8_t>(data, data + size));
  TObject* object = in.Get();
  if (in.Status == stOk) {
    const std::vector<std::uint8_t> once = Written(object);
    TMemoryStream again(once);
    TObject* copy = again.Get();
    if (again.Status != stOk || Written(copy) != once) __builtin_trap();
    delete copy;
  }
  // The search works over whatever order the data had.
  if (auto* index = dynamic_cast<TFuzzIndex*>(object)) {
    for (TObject* item : index->Items()) {
      int at = 0;
      index->Search(index->KeyOf(item), at);
      if (index->IndexOf(item) < 0) __builtin_trap();
    }
  }
  delete object;
  return 0;
}
