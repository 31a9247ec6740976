// SPDX-License-Identifier: BSD-2-Clause
#include "record/local_time.h"

#include <cstdio>
#include <ctime>

namespace record {

namespace {

std::tm Local(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace

std::int64_t LocalDay(std::int64_t unixSeconds) {
  const std::tm tm = Local(unixSeconds);
  const std::int64_t local = unixSeconds + tm.tm_gmtoff;
  // Floor division: days before 1970 are negative.
  return local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
}

std::string LocalDateTimeText(std::int64_t unixSeconds) {
  const std::tm tm = Local(unixSeconds);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                tm.tm_min);
  return text;
}

std::string LocalStamp(std::int64_t unixSeconds) {
  const std::tm tm = Local(unixSeconds);
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

}  // namespace record
