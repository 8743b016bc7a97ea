#pragma once
// A follow camera stepped with the physics: four viewpoints behind the car, cycled with Tab
// or a button; it follows more tightly and leans in further the faster the car goes. The
// last viewpoint is the driver's seat, when the car offers one.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

#include <vector>

namespace hs {

class Camera;
class CarController_ZR;

class cameraController : public Component {
  HS_COMPONENT(cameraController)
 public:
  float fieldOfView = 68.0f;
  float temp = 10.0f;              // per second: how quickly the view's width settles
  std::vector<Vec2> cameraPos;     // per viewpoint: x metres behind, y above the focus point
  int locationIndicator = 1;       // the viewpoint in use
  float smoothTime = 0.5f;         // share of the old position kept each step
  float smoothTimemin = 0.5f;
  float max = 0.9f;                // smoothTime at rest
  float bias = 0.0f, bandEffect = 0.0f;
  Vec3 newPos{0.0f};
  Ref<GameObject> atachedVehicle;  // the player's car
  Ref<GameObject> focusPoint;      // where on the car the camera aims
  Ref<GameObject> target;
  Ref<CarController_ZR> controllerRef;
  Ref<Camera> camera;
  bool hasDriver = false;
  Ref<GameObject> driverPoint;     // the in-car viewpoint, used as the last one

  void cycleCamera();

  void reflect(Reflector& r) override;
  void start() override;
  void fixedUpdate() override;
  void update() override;

 private:
  bool onLastViewpoint() const { return locationIndicator == int(cameraPos.size()) - 1; }
};

}  // namespace hs
