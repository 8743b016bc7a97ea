#pragma once
// The chase camera rig. This first version carries the values the car pushes into it (the
// landing dip and the nitro field of view); the follow camera builds on them.

#include "engine/core/component.h"

namespace hs {

class CarCameraScript : public Component {
  HS_COMPONENT(CarCameraScript)
 public:
  float ShockDisY = 0.0f;  // landing dip, metres; decays to 0
  float NOSFOV = 10.0f;    // field of view added by nitro

  void reflect(Reflector& r) override;
};

}  // namespace hs
