#pragma once
// A texture's pixels as the renderer keeps them for the GPU copy: its mipmap chain, made when
// the picture is read, so that the copy is only a copy.

#include "engine/render/bitmap.h"

#include <cstdint>
#include <vector>

namespace hs {

struct Texture {
  explicit Texture(Bitmap pixels);
  std::uint64_t id;  // GPU copies are keyed by it
  std::vector<Bitmap> levels;  // mipChain(pixels): levels.front() is the picture, bottom row first
  int width() const { return levels.front().width; }
  int height() const { return levels.front().height; }
};

}  // namespace hs
