#pragma once
// A texture's pixels as the renderer keeps them for the GPU copy.

#include "engine/render/bitmap.h"

#include <cstdint>

namespace hs {

struct Texture {
  explicit Texture(Bitmap pixels);
  std::uint64_t id;  // GPU copies are keyed by it
  Bitmap bitmap;
};

}  // namespace hs
