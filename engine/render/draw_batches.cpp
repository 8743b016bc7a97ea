/*
 * Groups draw items with a counting sort. The first pass gives each item a batch and counts it,
 * running sums turn the counts into ranges, and a second pass puts pointers to the items into
 * those ranges, in list order within each batch. The results point into the caller's items and
 * last until the next gather.
 */
#include "engine/render/draw_batches.h"

namespace hs {

namespace {

bool sameLook(const DrawItem& a, const DrawItem& b, bool depthOnly) {
  if (a.mesh != b.mesh) return false;
  if (depthOnly) return true;
  return a.surface == b.surface && a.texture == b.texture && a.renderTexture == b.renderTexture;
}

}  // namespace

void DrawBatches::gather(std::span<const DrawItem> items, BatchOrder order, bool depthOnly) {
  batches_.clear();
  members_.clear();
  batchOf_.resize(items.size());
  // Lists are kept between frames for their capacity, but not for meshes long gone.
  if (byMesh_.size() > 2 * items.size() + 64) byMesh_.clear();
  for (auto& [mesh, list] : byMesh_) list.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    // An index equal to batches_.size() means that no batch fits yet.
    std::uint32_t found = std::uint32_t(batches_.size());
    if (order == BatchOrder::Kept) {
      if (!batches_.empty() && sameLook(*batches_.back().look, item, depthOnly)) found = found - 1;
    } else {
      for (std::uint32_t b : byMesh_[item.mesh])
        if (sameLook(*batches_[b].look, item, depthOnly)) {
          found = b;
          break;
        }
      if (found == batches_.size()) byMesh_[item.mesh].push_back(found);
    }
    if (found == batches_.size()) batches_.push_back({&item, 0, 0});
    ++batches_[found].count;
    batchOf_[i] = found;
  }
  std::uint32_t next = 0;
  // Counts of 2, 1 and 3 give firsts of 0, 2 and 3; each count restarts at zero to serve as the
  // fill position below.
  for (DrawBatch& b : batches_) {
    b.first = next;
    next += b.count;
    b.count = 0;
  }
  members_.resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    DrawBatch& b = batches_[batchOf_[i]];
    members_[b.first + b.count++] = &items[i];
  }
}

}  // namespace hs
