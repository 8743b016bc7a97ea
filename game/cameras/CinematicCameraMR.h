#pragma once
// A MegaRamp slow-motion volume at a ramp lip. When the player's car drives in, the game
// slows to 0.3 and the gameplay camera moves to a fixed mount beside the jump, turning to keep
// the car in view. The slow motion holds through the whole flight and ends as the car lands:
// normal time returns and the camera goes back to the chase rig as it was. A car that leaves
// the volume without ever leaving the ground gets its normal play back there and then.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hs {

class Camera;
class CarController_ZR;

class CinematicCameraMR : public Component {
  HS_COMPONENT(CinematicCameraMR)
 public:
  static constexpr float kSlowMotion = 0.3f;  // game time scale while the ramp camera is on
  static constexpr float kFieldOfView = 45.0f;

  Ref<GameObject> CameraTransform;  // the mount the gameplay camera is attached to
  bool anim = false;                // the ramp camera is on

  void reflect(Reflector& r) override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  void GiveBack();

  Ref<CarController_ZR> car_;
  Ref<Camera> camera_;
  Ref<GameObject> cameraHome_;  // the camera's parent before it moved to the mount
  Vec3 homePosition_{0.0f};
  Quat homeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float homeFieldOfView_ = 60.0f;
  bool flown_ = false;     // the car has left the ground since it came in
  bool wasInAir_ = false;  // as of the last physics step
};

}  // namespace hs
