#pragma once
// A damped follow camera stepped with the physics: trails the car at a set distance and
// height, pulls back as the car speeds up, offers a held look-back view from the car's nose,
// and shakes on request.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/sequence/sequence.h"

namespace hs {

class Camera;
class CarController_ZR;

class SmoothCam : public Component {
  HS_COMPONENT(SmoothCam)
 public:
  Ref<GameObject> target;      // followed; none while the look-back view is held
  Ref<CarController_ZR> car;
  Ref<Camera> Cam;
  Ref<GameObject> Pivot;       // below this object, carrying the camera
  float distance = 15.0f;      // metres behind, horizontally
  float height = 5.0f;         // metres above
  float heightDamping = 3.0f;  // per second
  float rotationDamping = 3.0f;
  float shakeMagnitude = 1.0f; // degrees, for shakes asked for by content
  float wantedRotationAngle = 0.0f, wantedHeight = 0.0f, currentRotationAngle = 0.0f, currentHeight = 0.0f;

  void BackCamera_Pressed();
  void BackCamera_Relesed();
  // Jitters the camera's pitch and yaw by up to `mag` degrees every frame for `dur` seconds.
  void StartShake(float dur, float mag);
  // The same with shakeMagnitude, for content, which passes one value.
  void Shake(float dur) { StartShake(dur, shakeMagnitude); }

  void reflect(Reflector& r) override;
  void start() override;
  void fixedUpdate() override;
  void onDisable() override;

 private:
  Sequence shake(float dur, float mag);

  SequenceHandle shaking;
  Quat shakeRest{1.0f, 0.0f, 0.0f, 0.0f};  // the camera's rotation before the shake
  bool shakeRunning = false;
};

}  // namespace hs
