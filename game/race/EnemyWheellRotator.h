#pragma once
// Spins an opponent's wheel with its car's speed, late in each frame.

#include "engine/core/component.h"

namespace hs {

class EnemyController;

class EnemyWheellRotator : public Component {
  HS_COMPONENT(EnemyWheellRotator)
 public:
  Ref<EnemyController> VehicleController;  // whose speed drives the spin

  void reflect(Reflector& r) override;
  // Degrees per frame, so the spin rate follows the frame rate.
  void lateUpdate() override;
};

}  // namespace hs
