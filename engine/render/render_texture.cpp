/*
 * Reads a render texture's size from content and rejects one without pixels.
 */
#include "engine/render/render_texture.h"

#include "engine/content/reflect.h"

namespace hs {

HS_REGISTER_ASSET(RenderTexture);

void RenderTexture::reflect(Reflector& r) {
  r.field("width", width);
  r.field("height", height);
}

void RenderTexture::onLoaded() {
  // Either side alone fails: 256 x 0 throws, 1 x 1 passes.
  if (width < 1 || height < 1)
    throw ContentError(contentPath() + ": a render texture needs a size of at least 1 x 1, not " +
                       std::to_string(width) + " x " + std::to_string(height));
}

}  // namespace hs
