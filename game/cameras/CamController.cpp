/*
 * Moves the object a share of the way to its target's offset position in each physics step, then
 * aims it.
 */
#include "game/cameras/CamController.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "game/driving/CarController_ZR.h"

namespace hs {

HS_REGISTER_COMPONENT(CamController);

void CamController::reflect(Reflector& r) {
  r.field("FollowTarget", FollowTarget);
  r.field("LookAtPosition", LookAtPosition);
  r.field("Distance", Distance, Range::within(1e4));
  r.field("FollowSmoothness", FollowSmoothness, Range::nonNegative(1e3));
  r.field("Vehicle", Vehicle);
}

void CamController::fixedUpdate() {
  if (!FollowTarget) return;
  const Vec3 wanted = FollowTarget->transform().position() + Distance;
  // At 5 per second and a 0.02 s step, t is 0.1, a tenth of the gap. The clamp stops overshoot.
  const float t = clamp01(FollowSmoothness * world().time().fixedDeltaTime);
  transform().setPosition(glm::mix(transform().position(), wanted, t));
  if (LookAtPosition) transform().lookAt(LookAtPosition->transform().position(), kUp);
}

}  // namespace hs
