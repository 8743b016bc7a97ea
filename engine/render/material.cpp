/*
 * Ties a material's properties to their content fields, and compares and hashes surfaces.
 * sameSurface and surfaceHash must stay in step: a field may be hashed only if sameSurface
 * compares it, or surfaces that are alike could hash differently.
 */
#include "engine/render/material.h"

#include "engine/content/reflect.h"
#include "engine/render/render_texture.h"

#include <bit>
#include <cstdint>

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

std::size_t surfaceHash(const MaterialProperties& m) {
  // Packs both into one number with no overlap: Additive and unlit give 2 * 2 + 1 = 5.
  // renderTexture is left out, so surfaces differing only there share a hash and sameSurface tells
  // them apart.
  std::size_t h = std::size_t(m.blend) * 2 + std::size_t(m.unlit);
  // Adding zero turns -0 into 0, which compare equal.
  auto mix = [&h](float v) { h = (h ^ std::bit_cast<std::uint32_t>(v + 0.0f)) * 0x100000001b3ull; };
  for (float v : {m.color.r, m.color.g, m.color.b, m.color.a, m.tiling.x, m.tiling.y, m.scroll.x, m.scroll.y,
                  m.emission.r, m.emission.g, m.emission.b, m.emission.a, m.roughness, m.metallic})
    mix(v);
  return h;
}

}  // namespace hs
