// SPDX-License-Identifier: BSD-2-Clause
#pragma once
// Counting the heap in a benchmark program: linking heap_count.cpp
// replaces operator new and delete so that every block's size is known.

#include <cstddef>

namespace heap_count {

// Bytes allocated and not yet freed.
std::size_t Live();

// Starts a measurement: the peak is set to what is live now.
void StartPeak();

// The most that was live at once since StartPeak, beyond what was live then.
std::size_t PeakSinceStart();

}  // namespace heap_count
