// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// The record's view of the calendar: Unix seconds to the learner's local
// day and to the texts that name a moment.

#include <cstdint>
#include <string>

namespace record {

// Local days since 1970-01-01 (the day of the local date of `unixSeconds`).
std::int64_t LocalDay(std::int64_t unixSeconds);

// "2025-03-04 18:05", local time.
std::string LocalDateTimeText(std::int64_t unixSeconds);

// "20250304-180512", local time: the stamp in a damaged file's new name.
std::string LocalStamp(std::int64_t unixSeconds);

}  // namespace record
