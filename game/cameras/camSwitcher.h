#pragma once
// A follow camera with presets of distance and height: it trails the car at a smoothed yaw
// and height, drops back and widens its view as the car speeds up on the ground, leans with
// a tenth of the car's roll, and cycles its presets with a button.

#include "engine/content/reflect.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

#include <vector>

namespace hs {

class Camera;

struct CamPos {
  float StartDistance = 3.0f;  // metres behind the target
  float Height = 1.0f;         // metres above it
  void reflect(Reflector& r);
};

class camSwitcher : public Component {
  HS_COMPONENT(camSwitcher)
 public:
  Ref<Camera> backCamera;
  Ref<GameObject> cameraTarget;  // what is followed
  Ref<GameObject> Pivot;         // below this object, carrying the camera
  std::vector<CamPos> camPos;
  int camPosIndex = 0;
  float startDistance = 3.0f;    // metres, of the preset in use
  float height = 1.0f;           // metres, of the preset in use; also pitches the view down
  float dist_Fraction = 3.0f;    // metres added at full speed: MaxDistance - StartDistance
  float MaxDistance = 3.2f;      // metres behind at full speed
  float currentDistance = 0.0f;
  float disVar = 0.0f;           // the car's speed fraction on the ground, 0 in the air
  float currentTargetAngle = 0.0f;  // degrees of roll
  Vec3 finishPivot_Pos{0.0f};
  Quat finishPivot_Rot{1.0f, 0.0f, 0.0f, 0.0f};
  bool isLookat = false;         // the camera itself keeps the car in the middle of the view

  void ChangeCam();
  void FallCamFeature();
  void ResetCameraPivot();
  void SetCameraPostionOnComplete();

  void reflect(Reflector& r) override;
  void start() override;
  void lateUpdate() override;

 private:
  void loadPreset();
  void switchCameraOn();
};

}  // namespace hs
