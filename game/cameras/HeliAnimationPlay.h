#pragma once
// A helicopter fly-by: when the player's car crosses the volume, the helicopter's flight plays
// and the helicopter is gone 5 s later.

#include "engine/core/component.h"

namespace hs {

class HeliAnimationPlay : public Component {
  HS_COMPONENT(HeliAnimationPlay)
 public:
  static constexpr float kFlightSeconds = 5.0f;  // game seconds from the trigger to the helicopter going

  Ref<GameObject> Heli;  // carries an Animator, off until the car comes

  void reflect(Reflector& r) override;
  void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
