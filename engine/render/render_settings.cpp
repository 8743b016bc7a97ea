#include "engine/render/render_settings.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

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

void RenderSettings::reflect(Reflector& r) {
  r.field("fog", fog);
  r.field("fogPreset", fogPreset);
}

void RenderSettings::onEnable() { world().system<Renderer>().add(*this); }
void RenderSettings::onDisable() { world().system<Renderer>().remove(*this); }

}  // namespace hs
