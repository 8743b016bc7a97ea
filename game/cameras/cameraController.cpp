#include "game/cameras/cameraController.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/driving/CarController_ZR.h"

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(cameraController);

namespace {
constexpr float kSpeedScale = 400.0f;  // speed at which the lean-in and the tight follow top out
constexpr float kDriverFov = 80.0f;
}  // namespace

void cameraController::reflect(Reflector& r) {
  r.field("fieldOfView", fieldOfView, Range::positive(179));
  r.field("temp", temp, Range::nonNegative(1e3));
  r.field("locationIndicator", locationIndicator);
  r.field("smoothTime", smoothTime, Range::nonNegative(1));
  r.field("smoothTimemin", smoothTimemin, Range::nonNegative(1));
  r.field("max", max, Range::nonNegative(1));
  r.field("hasDriver", hasDriver);
  r.field("driverPoint", driverPoint);
  r.action("cycleCamera", &cameraController::cycleCamera);
}

void cameraController::start() {
  cameraPos = {Vec2(2.0f, 0.0f), Vec2(7.5f, 0.5f), Vec2(8.9f, 1.2f), Vec2(8.4f, 1.6f)};
  camera = getComponent<Camera>();
  // The tag sits on the car's collider, a child of the car itself.
  if (GameObject* tagged = world().findWithTag("Player")) {
    controllerRef = tagged->getComponentInParent<CarController_ZR>();
    atachedVehicle = controllerRef ? &controllerRef->gameObject() : tagged;
  }
  // Our cars name the point a camera aims at FollowPoint.
  if (controllerRef) focusPoint = controllerRef->FollowPoint;
  target = focusPoint;
  if (camera) camera->fieldOfView = fieldOfView;
}

void cameraController::cycleCamera() {
  locationIndicator = locationIndicator < 0 || locationIndicator + 1 >= int(cameraPos.size()) ? 0 : locationIndicator + 1;
}

void cameraController::fixedUpdate() {
  if (onLastViewpoint() || !target || locationIndicator < 0 || locationIndicator >= int(cameraPos.size())) return;
  const float s = controllerRef ? controllerRef->speed : 0.0f;
  bandEffect = s < kSpeedScale ? 300.0f - s / kSpeedScale : 200.0f;
  const Transform& focus = target->transform();
  const Vec2 viewpoint = cameraPos[locationIndicator];
  newPos = focus.position() - focus.forward() * viewpoint.x + focus.up() * viewpoint.y;
  transform().setPosition(newPos * (1.0f - smoothTime) + transform().position() * smoothTime);
  transform().lookAt(focus.position(), kUp);
  transform().translate(kForward * (s / bandEffect), Space::Self);
  bias = max - s / kSpeedScale;
  smoothTime = std::max(bias, smoothTimemin);
}

// Once a frame, so that a press is neither missed nor counted twice when a frame runs no
// physics step or several.
void cameraController::update() {
  if (world().system<Input>().wentDown(Key::Tab)) cycleCamera();
  if (!camera) return;
  if (hasDriver && onLastViewpoint() && driverPoint) {
    transform().setPositionAndRotation(driverPoint->transform().position(), driverPoint->transform().rotation());
    camera->fieldOfView = kDriverFov;
  }
  camera->fieldOfView = lerp(camera->fieldOfView, fieldOfView, temp * world().time().deltaTime);
}

}  // namespace hs
