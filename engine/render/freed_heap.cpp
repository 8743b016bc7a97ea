/*
 * Sets two limits of the C library's allocator: 64 MiB kept free, and two heaps.
 */
#include "engine/render/freed_heap.h"

#include <malloc.h>

namespace hs {

namespace {
constexpr int kKeptFreeBytes = 64 << 20;
constexpr int kHeaps = 2;
}  // namespace

void keepFreedHeapForFrames() { mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes); }

void shareHeapsAmongThreads() { mallopt(M_ARENA_MAX, kHeaps); }

}  // namespace hs
