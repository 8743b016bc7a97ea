#pragma once
// The trigger that sets a moving obstacle off: when the player's car drives through, the
// obstacle appears and starts along its route. Every pass starts another run on the same
// obstacle, so a car that comes back sets a second run going over the first.

#include "engine/core/component.h"

namespace hs {

class DynamicBehaviour;

class DynamicsEventGenerator : public Component {
  HS_COMPONENT(DynamicsEventGenerator)
 public:
  Ref<DynamicBehaviour> behaviour;  // the obstacle's route
  Ref<GameObject> dynamicRef;       // the obstacle, switched on as it starts

  void reflect(Reflector& r) override;
  // The car is known by its controller on the entering collider's parent: opponents carry
  // none, so they pass without setting anything off.
  void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
