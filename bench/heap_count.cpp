// SPDX-License-Identifier: BSD-2-Clause
#include "bench/heap_count.h"

#include <cstdlib>
#include <new>

// Each block carries its size in front of it.

namespace {

std::size_t liveBytes = 0;
std::size_t peakBytes = 0;
std::size_t startBytes = 0;
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  liveBytes += size;
  if (liveBytes > peakBytes) peakBytes = liveBytes;
  return block + kHeader;
}

void Release(void* p) {
  if (p == nullptr) return;
  auto* block = static_cast<unsigned char*>(p) - kHeader;
  liveBytes -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace heap_count {

std::size_t Live() { return liveBytes; }

void StartPeak() {
  startBytes = liveBytes;
  peakBytes = liveBytes;
}

std::size_t PeakSinceStart() { return peakBytes - startBytes; }

}  // namespace heap_count
