/*
 * Hands out ids from one atomic counter, starting at 1.
 */
#include "engine/render/gpu_resource_id.h"

#include <atomic>

namespace hs {

std::uint64_t newGpuResourceId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace hs
