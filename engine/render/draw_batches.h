#pragma once
// Draws that differ only in where they stand (the same mesh, texture and surface), gathered
// so that a back end draws each group with one instanced call: a level's walls, coins, crates
// and scenery then cost a few calls instead of hundreds.

#include "engine/render/render_backend.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace hs {

enum class BatchOrder {
  Free,  // opaque draws: a group is drawn where its nearest member was in the list
  Kept,  // blended draws: only neighbours merge, so far-to-near still holds
};

struct DrawBatch {
  const DrawItem* look = nullptr;  // the first member: mesh, material and texture of them all
  std::uint32_t first = 0;         // into DrawBatches::members
  std::uint32_t count = 0;
};

class DrawBatches {
 public:
  // Regroups items (which must outlive the batches) by mesh, surface number and texture.
  // With depthOnly, only the mesh counts: the sun's depth picture takes no surface.
  void gather(std::span<const DrawItem> items, BatchOrder order, bool depthOnly = false);

  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<const DrawItem*>& members() const { return members_; }

 private:
  std::vector<DrawBatch> batches_;
  std::vector<const DrawItem*> members_;
  std::vector<std::uint32_t> batchOf_;  // per item
  std::unordered_map<const Mesh*, std::vector<std::uint32_t>> byMesh_;
};

}  // namespace hs
