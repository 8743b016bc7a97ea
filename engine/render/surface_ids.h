#pragma once
// Numbers for the surfaces a pass draws, alike surfaces sharing one, taken while the renderer
// reads each material anyway: batching then compares two numbers instead of reading the
// materials again, thousands of them scattered across the heap, to find which draws share a look.

#include "engine/render/material.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace hs {

class SurfaceIds {
 public:
  // The same number (from 1) for every material that looks like this one (sameSurface) since
  // the last clear; the materials must stay alive until then.
  std::uint32_t of(const MaterialProperties& material);
  void clear();

 private:
  static constexpr std::uint32_t kNone = ~std::uint32_t(0);
  struct Entry {
    const MaterialProperties* material;  // the first seen of its kind
    std::uint32_t next;                  // the next of the same hash, or kNone
  };
  std::vector<Entry> entries_;  // by number - 1
  std::unordered_map<std::size_t, std::uint32_t> firstOfHash_;
  const MaterialProperties* last_ = nullptr;  // a shared material comes many times in a row
  std::uint32_t lastId_ = 0;
};

}  // namespace hs
