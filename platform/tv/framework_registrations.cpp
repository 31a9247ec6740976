// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/framework_registrations.h"

#include <cstdint>

#include "platform/tv/collection.h"

constinit const TStreamRec RCollection = StreamRec<TCollection>(50, "TCollection");

namespace {

void Reserve(std::uint16_t first, std::uint16_t last, const char* group) {
  for (unsigned n = first; n <= last; ++n) RegisterType(ReservedStreamRec(static_cast<std::uint16_t>(n), group));
}

}  // namespace

void RegisterObjects() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterType(RCollection);
  Reserve(51, 52, "a framework collection type");
}

void RegisterViews() {
  static bool done = false;
  if (done) return;
  done = true;
  Reserve(1, 7, "a framework view type");
}

void RegisterMenus() {
  static bool done = false;
  if (done) return;
  done = true;
  Reserve(40, 42, "a framework menu type");
}

void RegisterDialogs() {
  static bool done = false;
  if (done) return;
  done = true;
  Reserve(10, 20, "a framework dialog type");
}

void RegisterApp() {
  static bool done = false;
  if (done) return;
  done = true;
  Reserve(30, 31, "a framework application type");
}

void RegisterStdDlg() {
  static bool done = false;
  if (done) return;
  done = true;
  Reserve(60, 67, "a framework standard dialog type");
}
