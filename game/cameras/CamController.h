#pragma once
// The plainest follow camera: eases towards a fixed offset from what it follows, once per
// physics step, and keeps looking at a chosen point.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace hs {

class CarController_ZR;

class CamController : public Component {
  HS_COMPONENT(CamController)
 public:
  Ref<GameObject> FollowTarget;
  Ref<GameObject> LookAtPosition;
  Vec3 Distance{0.0f, 3.0f, -8.0f};  // world offset from FollowTarget, metres
  float FollowSmoothness = 5.0f;     // per second
  Ref<CarController_ZR> Vehicle;

  void reflect(Reflector& r) override;
  void fixedUpdate() override;
};

}  // namespace hs
