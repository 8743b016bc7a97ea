/*
 * Relays a VehicleAVFX toggle event to the particle system on its own object, from a subscription
 * made once in start.
 */
#include "game/driving/TireBurnout.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/driving/VehicleAVFX.h"

namespace hs {

HS_REGISTER_COMPONENT(TireBurnout);

void TireBurnout::reflect(Reflector& r) { r.field("vfx", vfx); }

void TireBurnout::start() {
  PS = getComponent<ParticleSystem>();
  // A vfx set in content wins; the parent search only fills a gap.
  if (!vfx) vfx = getComponentInParent<VehicleAVFX>();
  if (vfx) subscription_ = vfx->onToggleBurout.subscribe([this](bool on) { ToggleBurout(on); });
}

void TireBurnout::ToggleBurout(bool flag) {
  if (PS) PS->emitting = flag;
}

}  // namespace hs
