#include "engine/render/material.h"

#include "engine/content/reflect.h"
#include "engine/render/render_texture.h"

namespace hs {

HS_REGISTER_ASSET(Material);

void MaterialProperties::reflect(Reflector& r) {
  r.field("color", color);
  r.field("texture", texture);
  r.field("renderTexture", renderTexture);
  r.field("tiling", tiling);
  r.field("scroll", scroll);
  r.field("emission", emission);
  r.field("unlit", unlit);
  r.field("roughness", roughness, Range{0, 1});
  r.field("metallic", metallic, Range{0, 1});
  r.field("blend", blend);
}

bool sameSurface(const MaterialProperties& a, const MaterialProperties& b) {
  return a.color == b.color && a.tiling == b.tiling && a.scroll == b.scroll && a.emission == b.emission &&
         a.unlit == b.unlit && a.roughness == b.roughness && a.metallic == b.metallic && a.blend == b.blend &&
         a.renderTexture == b.renderTexture;
}

}  // namespace hs
