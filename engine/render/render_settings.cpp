/*
 * Ties fog and sky settings to their content fields and enrols enabled RenderSettings with the
 * world's Renderer. For each camera pass the renderer runs the active fog through closedBefore.
 */
#include "engine/render/render_settings.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace hs {

HS_REGISTER_COMPONENT(RenderSettings);
HS_REGISTER_ASSET(FogPreset);

void FogSettings::reflect(Reflector& r) {
  r.field("mode", mode);
  r.field("color", color);
  r.field("start", start);
  r.field("end", end);
  r.field("density", density);
}

FogSettings closedBefore(FogSettings fog, float reach) {
  // Exponential fog leaves this share of a surface at `reach`: below one step of 8-bit colour.
  constexpr float kLeft = 1.0f / 256.0f;
  // Both exponential cases divide by reach, so zero or less leaves the fog unchanged.
  if (reach <= 0.0f) return fog;
  switch (fog.mode) {
    case FogMode::Off: break;
    case FogMode::Linear:
      if (fog.end > reach) {
        // Start is scaled first, while fog.end still holds the old value: 30 to 300 at reach 150
        // becomes 15 to 150.
        fog.start *= reach / fog.end;
        fog.end = reach;
      }
      break;
    // Only ever thickens: -ln(1/256) is about 5.55, so reach 100 needs at least 0.055.
    case FogMode::Exponential: fog.density = std::max(fog.density, -std::log(kLeft) / reach); break;
    case FogMode::ExponentialSquared: fog.density = std::max(fog.density, std::sqrt(-std::log(kLeft)) / reach); break;
  }
  return fog;
}

void SkySettings::reflect(Reflector& r) {
  r.field("mode", mode);
  r.field("zenith", zenith);
  r.field("horizon", horizon);
  r.field("sunSize", sunSize, Range{0, 20});
  r.field("sunGlow", sunGlow, Range{0, 4});
  r.field("clouds", clouds, Range{0, 1});
  r.field("hazeHeight", hazeHeight, Range{0, 1});
}

void RenderSettings::reflect(Reflector& r) {
  r.field("fog", fog);
  r.field("fogPreset", fogPreset);
  r.field("sky", sky);
}

// The renderer keeps a bare pointer, which onDisable must take out again.
void RenderSettings::onEnable() { world().system<Renderer>().add(*this); }
void RenderSettings::onDisable() { world().system<Renderer>().remove(*this); }

}  // namespace hs
