#include "engine/render/texture.h"

#include "engine/render/gpu_resource_id.h"

namespace hs {

Texture::Texture(Bitmap pixels) : id(newGpuResourceId()), bitmap(std::move(pixels)) {}

}  // namespace hs
