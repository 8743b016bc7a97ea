/*
 * Applies one fog preset at a time to the directional light and the active render settings.
 * start() puts the index out of range and calls ChangeFog(), which advances, wraps and then writes
 * light, fog and label.
 */
#include "game/props/FogChanger.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/render/directional_light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"

#include <string>

namespace hs {

HS_REGISTER_COMPONENT(FogChanger);

namespace {

FogMode modeOf(FogType type) {
  switch (type) {
    case FogType::exponential: return FogMode::Exponential;
    case FogType::squaredExponential: return FogMode::ExponentialSquared;
    // Linear leaves the switch for the shared return, so a stored number outside the enum also
    // ends up linear.
    case FogType::linear: break;
  }
  return FogMode::Linear;
}

}  // namespace

void FogChanger::reflect(Reflector& r) {
  r.field("Fogs", Fogs);
  r.field("index", index);
  r.field("DirectionalLight", DirectionalLight);
  r.field("FogIndex_text", FogIndex_text);
  r.action("ChangeFog", &FogChanger::ChangeFog);
}

void FogChanger::start() {
  // Past the end, so the first step wraps round to the first preset.
  index = int(Fogs.size()) + 1;
  ChangeFog();
}

void FogChanger::ChangeFog() {
  if (Fogs.empty()) return;
  ++index;
  // With three presets start() sets 4, the step makes 5 and this wraps to 0; later calls give 1,
  // 2, then 0 again.
  if (index >= int(Fogs.size())) index = 0;
  const FogSetting& preset = Fogs[std::size_t(index)];
  hs::DirectionalLight* sun = DirectionalLight ? DirectionalLight.get() : world().findObjectOfType<hs::DirectionalLight>();
  if (sun) sun->color = preset._color;
  if (RenderSettings* scene = world().system<Renderer>().activeSettings()) {
    // A shared preset would outrank the scene's own fog: the changer's choice must show.
    scene->fogPreset = {};
    FogSettings& fog = scene->fog;
    fog.mode = modeOf(preset._fogType);
    fog.color = preset._color;
    fog.start = float(preset.Start);
    fog.end = float(preset.End);
    fog.density = preset.Density;
  }
  if (FogIndex_text) FogIndex_text->text = std::to_string(index + 1);
}

}  // namespace hs
