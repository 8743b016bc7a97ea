#pragma once
// The garage's car view: a swipe swings the camera's yaw and pitch where it stands, and the
// swing carries on after the finger lifts, slowing down. Switched on and off by the garage.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/pointer.h"

namespace hs {

class DragMouseOrbit : public Component {
  HS_COMPONENT(DragMouseOrbit)
 public:
  Ref<GameObject> target;   // the car being viewed; the view holds still without one
  float distance = 2.0f;    // scales the sideways swipe rate
  float xSpeed = 20.0f;
  float ySpeed = 20.0f;
  float yMinLimit = -90.0f; // degrees of pitch
  float yMaxLimit = 90.0f;
  float smoothTime = 2.0f;  // per second: how quickly a swing dies away
  float rotationYAxis = 0.0f, rotationXAxis = 0.0f;  // yaw and pitch, degrees
  float velocityX = 0.0f, velocityY = 0.0f;          // degrees per frame
  Touch touch;              // the last touch read

  void reflect(Reflector& r) override;
  void start() override;
  void onEnable() override;
  void lateUpdate() override;
};

}  // namespace hs
