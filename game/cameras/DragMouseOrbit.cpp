#include "game/cameras/DragMouseOrbit.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(DragMouseOrbit);

namespace {
constexpr float kSwipeRate = 0.002f;  // degrees per frame gained per pixel and unit of speed
}

void DragMouseOrbit::reflect(Reflector& r) {
  r.field("target", target);
  r.field("distance", distance, Range::nonNegative(1e4));
  r.field("xSpeed", xSpeed, Range::within(1e4));
  r.field("ySpeed", ySpeed, Range::within(1e4));
  r.field("yMinLimit", yMinLimit, Range::within(360));
  r.field("yMaxLimit", yMaxLimit, Range::within(360));
  r.field("smoothTime", smoothTime, Range::nonNegative(1e3));
}

void DragMouseOrbit::start() {
  if (auto* body = getComponent<RigidBody>()) body->setFreezeRotation({true, true, true});
}

// Each time the garage switches the view on, it swings from wherever the camera now looks:
// the garage may have moved it since the last time.
void DragMouseOrbit::onEnable() {
  const Vec3 euler = transform().eulerAngles();
  rotationYAxis = euler.y;
  rotationXAxis = deltaAngle(0.0f, euler.x);  // signed, so a view tipped up is not read as 350
  velocityX = velocityY = 0.0f;
}

void DragMouseOrbit::lateUpdate() {
  if (!target) return;
  const std::vector<Touch>& touches = world().system<Input>().touches();
  if (!touches.empty() && touches.front().phase == TouchPhase::Moved) {
    touch = touches.front();
    // Window pixels grow downwards; a swipe up is a positive dy here, and tips the view up.
    const float dx = touch.delta.x, dy = -touch.delta.y;
    velocityX += dx * xSpeed * distance * kSwipeRate;
    velocityY += dy * ySpeed * kSwipeRate;
  }
  rotationYAxis += velocityX;
  rotationXAxis -= velocityY;
  if (rotationXAxis < -360.0f) rotationXAxis += 360.0f;
  if (rotationXAxis > 360.0f) rotationXAxis -= 360.0f;
  rotationXAxis = std::clamp(rotationXAxis, yMinLimit, yMaxLimit);
  transform().setRotation(eulerToQuat(Vec3(rotationXAxis, rotationYAxis, 0.0f)));
  const float settle = world().time().deltaTime * smoothTime;
  velocityX = lerp(velocityX, 0.0f, settle);
  velocityY = lerp(velocityY, 0.0f, settle);
}

}  // namespace hs
