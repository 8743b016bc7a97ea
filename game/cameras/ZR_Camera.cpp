/*
 * Once content calls CameraToNormalPosition, each frame blends the pivot's local position and
 * rotation towards zero and identity.
 */
#include "game/cameras/ZR_Camera.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/driving/PlayerInput.h"

namespace hs {

HS_REGISTER_COMPONENT(ZR_Camera);

namespace {
constexpr float kSettleRate = 2.0f;  // per second
}

void ZR_Camera::reflect(Reflector& r) {
  r.field("pivot", pivot);
  r.field("Cam", Cam);
  r.field("input", input);
  r.action("CameraToNormalPosition", &ZR_Camera::CameraToNormalPosition);
}

void ZR_Camera::update() {
  if (!isCountDownEnded || !pivot) return;
  // The clamp stops a frame longer than half a second from overshooting the rest pose; at 0.1 s
  // the blend covers 20% of what remains.
  const float t = clamp01(kSettleRate * world().time().deltaTime);
  Transform& p = pivot->transform();
  p.setLocalPositionAndRotation(glm::mix(p.localPosition(), Vec3(0.0f), t),
                                lerpRotation(p.localRotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f), t));
}

}  // namespace hs
