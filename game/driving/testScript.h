#pragma once
// A tuning aid for trying a car: T lifts the player car's top speed to a test value, U gives
// its nitro test values.

#include "engine/core/component.h"

namespace hs {

class testScript : public Component {
  HS_COMPONENT(testScript)
 public:
  float MaxSpeedForTesting = 200.0f;
  float PlusAcclerationOnNos = 20.0f;
  float NosAdditionValue = 0.003f;

  void reflect(Reflector& r) override;
  void update() override;
};

}  // namespace hs
