/*
 * Enters the light in its world's Renderer when it is enabled and takes it out when it is
 * disabled, and names its settings for the reflector.
 */
#include "engine/render/directional_light.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace hs {

HS_REGISTER_COMPONENT(DirectionalLight);

void DirectionalLight::reflect(Reflector& r) {
  r.field("color", color);
  r.field("intensity", intensity);
  r.field("ambientColor", ambientColor);
  r.field("groundColor", groundColor);
  r.field("shadows", shadows);
}

void DirectionalLight::onEnable() { world().system<Renderer>().add(*this); }
void DirectionalLight::onDisable() { world().system<Renderer>().remove(*this); }

}  // namespace hs
