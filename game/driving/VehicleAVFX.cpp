#include "game/driving/VehicleAVFX.h"

#include "engine/content/reflect.h"
#include "engine/render/particle_system.h"

namespace hs {

HS_REGISTER_COMPONENT(VehicleAVFX);

void VehicleAVFX::reflect(Reflector& r) {
  r.field("brakeColor", brakeColor);
  r.field("NoBrakeColor", NoBrakeColor);
  r.field("Spark", Spark);
}

}  // namespace hs
