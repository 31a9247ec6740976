// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The registry of stream types: which type number stands for which C++
// type, and how that type reads and writes its fields. Get finds a type by
// its number, Put by the object's dynamic type.
//
// Registering a number that is taken, or a type that already has a number,
// is a programming error: the program stops at once with a message, so that
// it shows up on the first start or test run.

#include <cstdint>
#include <typeinfo>

#include "platform/tv/objects.h"
#include "platform/tv/stream.h"

struct TStreamRec {
  std::uint16_t ObjType = 0;  // 1..65535; 0 is written for an absent object
  // The type that Put recognises; null for a number only kept taken.
  const std::type_info* Type = nullptr;
  // Builds an object from the fields that follow its type number; null for a
  // number only kept taken, which Get then refuses.
  TObject* (*Load)(TStream& s) = nullptr;
  // Writes the object's fields; called with an object of exactly `Type`.
  void (*Store)(const TObject& object, TStream& s) = nullptr;
  const char* Name = "";  // for messages
};

void RegisterType(const TStreamRec& rec);

// Null when nothing has that number or type.
const TStreamRec* FindStreamRec(std::uint16_t objType);
const TStreamRec* FindStreamRec(const std::type_info& type);

// The record of type T: its Load is `T::Load(TStream&)` when T has one,
// else the stream constructor `T(TStream&)`; its Store is
// `T::Store(TStream&) const`.
template <class T>
constexpr TStreamRec StreamRec(std::uint16_t objType, const char* name) {
  TStreamRec rec;
  rec.ObjType = objType;
  rec.Type = &typeid(T);
  rec.Load = [](TStream& s) -> TObject* {
    if constexpr (requires(TStream& t) { T::Load(t); }) {
      return T::Load(s);
    } else {
      return new T(s);
    }
  };
  rec.Store = [](const TObject& object, TStream& s) { static_cast<const T&>(object).Store(s); };
  rec.Name = name;
  return rec;
}

// A number that nothing may claim, for types that have no stream form here.
TStreamRec ReservedStreamRec(std::uint16_t objType, const char* name);
