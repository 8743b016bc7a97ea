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
  r.field("emission", emission);
  r.field("unlit", unlit);
  r.field("roughness", roughness, Range{0, 1});
  r.field("metallic", metallic, Range{0, 1});
  r.field("blend", blend);
}

}  // namespace hs
