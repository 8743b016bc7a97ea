/*
 * Clears the sprite of the image on its own object and colours it with the tint, once at start.
 */
#include "game/frontend/BlurRenderer.h"

#include "engine/content/reflect.h"
#include "engine/ui/image.h"

namespace hs {

HS_REGISTER_COMPONENT(BlurRenderer);

void BlurRenderer::reflect(Reflector& r) { r.field("tint", tint); }

void BlurRenderer::start() {
  if (auto* image = getComponent<ui::Image>()) {
    image->sprite.clear();
    image->color = tint;
  }
}

}  // namespace hs
