/*
 * Numbers materials by look, finding earlier matches through a hash map whose collisions are
 * chained through the entries.
 */
#include "engine/render/surface_ids.h"

namespace hs {

std::uint32_t SurfaceIds::of(const MaterialProperties& material) {
  if (&material == last_) return lastId_;
  const std::uint32_t added = std::uint32_t(entries_.size());
  const auto [first, fresh] = firstOfHash_.try_emplace(surfaceHash(material), added);
  std::uint32_t i = first->second;
  if (!fresh)
    while (!sameSurface(*entries_[i].material, material)) {
      if (entries_[i].next == kNone) {
        entries_[i].next = added;
        i = added;
        break;
      }
      i = entries_[i].next;
    }
  // The walk ends on `added` only when no entry matched.
  if (i == added) entries_.push_back({&material, kNone});
  last_ = &material;
  lastId_ = i + 1;
  return lastId_;
}

void SurfaceIds::clear() {
  entries_.clear();
  firstOfHash_.clear();
  // Otherwise a material at the same address would get a number from before the clear.
  last_ = nullptr;
}

}  // namespace hs
