/*
 * Turns two axle angles into the local rotations of four wheels, skipping those that are not set.
 */
#include "game/driving/Wheels_manager.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"

namespace hs {

HS_REGISTER_COMPONENT(Wheels_manager);

void Wheels_manager::reflect(Reflector& r) {
  r.field("FL", FL);
  r.field("FR", FR);
  r.field("BL", BL);
  r.field("BR", BR);
}

void Wheels_manager::Setup_Camber(float front_tiltAngle, float back_tiltAngle) {
  auto lean = [](const Ref<GameObject>& wheel, float yaw, float tilt) {
    // Replaces the whole local rotation, so repeated calls do not add up: Setup_Camber(5, 3)
    // leaves FL at yaw -180, tilt 5.
    if (wheel) wheel->transform().setLocalRotation(eulerToQuat(Vec3(0.0f, yaw, tilt)));
  };
  lean(FL, -180.0f, front_tiltAngle);
  lean(FR, 0.0f, front_tiltAngle);
  lean(BL, -180.0f, back_tiltAngle);
  lean(BR, 0.0f, back_tiltAngle);
}

}  // namespace hs
