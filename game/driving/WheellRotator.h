#pragma once
// A wheel of the player's car: spins with the car's speed and, while the car brake-drifts on
// the ground, lays a skid mark below itself each physics step. The same body serves the
// garage's display, where no car is above the wheel and it stays still.

#include "engine/core/component.h"
#include "engine/physics/physics_world.h"

namespace hs {

class CarController_ZR;
class PlayerInput;
class RigidBody;
class SkidMarks;

class WheellRotator : public Component {
  HS_COMPONENT(WheellRotator)
 public:
  Ref<PlayerInput> input;                  // found on the car above when not set
  Ref<CarController_ZR> VehicleController;  // likewise
  Ref<SkidMarks> skidmarks;                // where the marks go: found on the car when not set
  float SkidmarkIntensity = 0.6f;          // the marks' opacity, 0..1
  int lastSkidmark = -1;                   // the strip this wheel is laying, -1 for none
  bool AllowSkidMarks = false;             // the quality level draws skid marks

  void reflect(Reflector& r) override;
  void start() override;
  void fixedUpdate() override;

 private:
  void laySkidMark();

  Ref<RigidBody> rigidbody;
};

}  // namespace hs
