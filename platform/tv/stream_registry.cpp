// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/stream_registry.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <typeindex>
#include <unordered_map>

namespace {

struct Registry {
  std::map<std::uint16_t, TStreamRec> byNumber;
  std::unordered_map<std::type_index, std::uint16_t> byType;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

[[noreturn]] void RegisterError(const TStreamRec& rec, const char* why, const char* other) {
  std::fprintf(stderr, "RegisterType: stream type %u (%s): %s%s\n", static_cast<unsigned>(rec.ObjType),
               rec.Name, why, other);
  std::abort();
}

}  // namespace

void RegisterType(const TStreamRec& rec) {
  Registry& r = TheRegistry();
  if (rec.ObjType == 0) RegisterError(rec, "number 0 stands for an absent object", "");
  if (auto it = r.byNumber.find(rec.ObjType); it != r.byNumber.end()) {
    RegisterError(rec, "the number is already taken by ", it->second.Name);
  }
  if (rec.Type != nullptr) {
    if (auto it = r.byType.find(*rec.Type); it != r.byType.end()) {
      RegisterError(rec, "the type is already registered as ", r.byNumber.at(it->second).Name);
    }
    r.byType.emplace(*rec.Type, rec.ObjType);
  }
  r.byNumber.emplace(rec.ObjType, rec);
}

const TStreamRec* FindStreamRec(std::uint16_t objType) {
  const Registry& r = TheRegistry();
  auto it = r.byNumber.find(objType);
  return it == r.byNumber.end() ? nullptr : &it->second;
}

const TStreamRec* FindStreamRec(const std::type_info& type) {
  const Registry& r = TheRegistry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : FindStreamRec(it->second);
}

TStreamRec ReservedStreamRec(std::uint16_t objType, const char* name) {
  TStreamRec rec;
  rec.ObjType = objType;
  rec.Name = name;
  return rec;
}
