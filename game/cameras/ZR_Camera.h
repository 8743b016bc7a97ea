#pragma once
// A camera pivot that holds its opening offset until the countdown ends, then settles into
// its parent's place.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace hs {

class Camera;
class PlayerInput;

class ZR_Camera : public Component {
  HS_COMPONENT(ZR_Camera)
 public:
  Ref<GameObject> pivot;
  Ref<Camera> Cam;
  bool isCountDownEnded = false;
  Ref<PlayerInput> input;  // the player car's controls

  void CameraToNormalPosition() { isCountDownEnded = true; }

  void reflect(Reflector& r) override;
  void update() override;
};

}  // namespace hs
