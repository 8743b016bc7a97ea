#include "engine/render/texture.h"

#include "engine/render/gpu_resource_id.h"

namespace hs {

Texture::Texture(Bitmap pixels) : id(newGpuResourceId()), levels(mipChain(std::move(pixels))) {}

}  // namespace hs
