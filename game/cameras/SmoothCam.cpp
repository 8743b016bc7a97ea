/*
 * Each physics step places the rig behind the target from eased yaw and height, slides the pivot
 * back with speed, then aims at the target. The look-back view borrows the pivot: pressing hangs
 * it on the car and clears the target, which suspends following, and releasing undoes both. Shakes
 * run as a sequence on the camera's own rotation, below the pivot, so they don't disturb the
 * follow motion.
 */
#include "game/cameras/SmoothCam.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"

namespace hs {

HS_REGISTER_COMPONENT(SmoothCam);

namespace {
// The look-back view: on the car, ahead of its nose, turned to face it.
const Vec3 kLookBackAt{0.0f, -0.69f, 6.52f};
const Vec3 kLookBackEuler{5.306f, 180.0f, -0.02f};
const Vec3 kPivotRest{0.0f, -1.6f, 0.0f};
constexpr float kPullBackAtFullSpeed = 2.0f;  // metres
}  // namespace

void SmoothCam::reflect(Reflector& r) {
  r.field("Cam", Cam);
  r.field("Pivot", Pivot);
  r.field("distance", distance, Range::within(1e4));
  r.field("height", height, Range::within(1e4));
  r.field("heightDamping", heightDamping, Range::nonNegative(1e3));
  r.field("rotationDamping", rotationDamping, Range::nonNegative(1e3));
  r.field("shakeMagnitude", shakeMagnitude, Range::within(180));
  r.action("BackCamera_Pressed", &SmoothCam::BackCamera_Pressed);
  r.action("BackCamera_Relesed", &SmoothCam::BackCamera_Relesed);
  r.action("Shake", &SmoothCam::Shake);
}

void SmoothCam::start() {
  if (GameManager* gm = GameManager::Instance(world()); gm && gm->PlayerCar) {
    car = gm->PlayerCar;
    target = &car->gameObject();
  }
}

void SmoothCam::fixedUpdate() {
  if (!target) return;
  const float step = world().time().fixedDeltaTime;
  const Transform& t = target->transform();
  wantedRotationAngle = t.eulerAngles().y;
  wantedHeight = t.position().y + height;
  // The rig's own yaw and height carry the smoothing from step to step. At a damping of 3 and a
  // step of 0.02 s, each closes 6% of the remaining gap.
  currentRotationAngle = lerpAngle(transform().eulerAngles().y, wantedRotationAngle, rotationDamping * step);
  currentHeight = lerp(transform().position().y, wantedHeight, heightDamping * step);
  Vec3 at = t.position() - angleAxis(currentRotationAngle, kUp) * kForward * distance;
  // The offset is horizontal, so height is replaced by its separately eased value.
  at.y = currentHeight;
  transform().setPosition(at);
  if (Pivot && car) {
    Vec3 local = Pivot->transform().localPosition();
    // Half speed puts the pivot 1 m back, full speed 2 m.
    local.z = -kPullBackAtFullSpeed * car->SpeedPercentage;
    Pivot->transform().setLocalPosition(local);
  }
  transform().lookAt(t.position(), kUp);
}

void SmoothCam::BackCamera_Pressed() {
  if (!Pivot || !car) return;
  Pivot->setParent(&car->gameObject(), false);
  Pivot->transform().setLocalPositionAndRotation(kLookBackAt, eulerToQuat(kLookBackEuler));
  // Without a target fixedUpdate returns at once; otherwise its next step would overwrite the
  // pivot's local z of 6.52 with the pull-back.
  target.reset();
}

void SmoothCam::BackCamera_Relesed() {
  if (!Pivot || !car) return;
  Pivot->setParent(&gameObject(), false);
  Pivot->transform().setLocalPositionAndRotation(kPivotRest, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  target = &car->gameObject();
}

void SmoothCam::StartShake(float dur, float mag) {
  if (!Cam) return;
  // A shake asked for during another goes on from the same rest, not from a jittered pose.
  if (!shakeRunning) shakeRest = Cam->transform().localRotation();
  stopSequence(shaking);
  shaking = startSequence(shake(dur, mag));
}

// Switched off mid-shake, the camera is left at rest rather than tilted.
void SmoothCam::onDisable() {
  // Stopping the sequence skips its closing lines, so the rest rotation and the flag are restored
  // here instead.
  if (!shakeRunning) return;
  stopSequence(shaking);
  if (Cam) Cam->transform().setLocalRotation(shakeRest);
  shakeRunning = false;
}

Sequence SmoothCam::shake(float dur, float mag) {
  shakeRunning = true;
  Random& random = presentationRandom();
  // Pitch and yaw are drawn afresh each frame, while roll stays that of the rest pose. A duration
  // of zero skips the loop and just sets the rest rotation.
  const float roll = quatToEuler(shakeRest).z;
  for (float elapsed = 0.0f; elapsed < dur; elapsed += world().time().deltaTime) {
    const float pitch = random.range(-1.0f, 1.0f) * mag, yaw = random.range(-1.0f, 1.0f) * mag;
    if (Cam) Cam->transform().setLocalRotation(eulerToQuat(Vec3(pitch, yaw, roll)));
    co_await wait::nextFrame();
  }
  if (Cam) Cam->transform().setLocalRotation(shakeRest);
  shakeRunning = false;
}

}  // namespace hs
