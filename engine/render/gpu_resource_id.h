#pragma once
// Ids for everything the GPU keeps a copy of (meshes, textures): unique for the run and
// never reused, so a GPU copy can never be mistaken for that of a newer object.

#include <cstdint>

namespace hs {

std::uint64_t newGpuResourceId();

}  // namespace hs
