/*
 * Makes the mipmap chain on construction and gives it away, making it afresh for requests after
 * that.
 */
#include "engine/render/texture.h"

#include "engine/render/gpu_resource_id.h"

#include <utility>

namespace hs {

// Members initialise in declaration order, so levels_ is filled before the size is read from it.
Texture::Texture(Source source)
    : id(newGpuResourceId()), source_(std::move(source)), levels_(mipChain(source_())),
      width_(levels_.front().width), height_(levels_.front().height) {}

std::vector<Bitmap> Texture::handOverLevels() const {
  if (levels_.empty()) return mipChain(source_());
  return std::exchange(levels_, {});
}

}  // namespace hs
