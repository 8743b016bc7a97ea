#pragma once
// A boost pad: opponents crossing it drive harder for the rest of the race; the player's car
// gets a two-second kick, after which it drives as it did before.

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"

namespace hs {

class CarCameraScript;
class CarController_ZR;

class EnemyBoost : public Component {
  HS_COMPONENT(EnemyBoost)
 public:
  static constexpr float kBoostedDriveForce = 100.0f;
  static constexpr float kKickSeconds = 2.0f;

  Ref<CarCameraScript> CamTransform;  // the chase camera rig
  Ref<GameObject> PlayerCar;          // remembered on contact

  void start() override;
  void onTriggerEnter(Collider& other) override;

 private:
  Sequence kick(Ref<CarController_ZR> car);
};

}  // namespace hs
