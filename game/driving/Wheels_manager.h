#pragma once
// The wheels' camber, as the garage's customisation sets it: each wheel leans by its axle's
// angle about the car's forward axis.

#include "engine/core/component.h"

namespace hs {

class GameObject;

class Wheels_manager : public Component {
  HS_COMPONENT(Wheels_manager)
 public:
  Ref<GameObject> FL, FR, BL, BR;

  void reflect(Reflector& r) override;
  // Degrees; the left wheels face the other way, so the same angle leans them outward alike.
  void Setup_Camber(float front_tiltAngle, float back_tiltAngle);
};

}  // namespace hs
