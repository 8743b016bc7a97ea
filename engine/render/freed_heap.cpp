#include "engine/render/freed_heap.h"

#include <malloc.h>

namespace hs {

namespace {
constexpr int kKeptFreeBytes = 64 << 20;
}  // namespace

void keepFreedHeapForFrames() { mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes); }

}  // namespace hs
