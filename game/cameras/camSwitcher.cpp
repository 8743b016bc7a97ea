/*
 * After the frame's updates, the rig is placed behind the target from eased yaw, height and
 * distance, and the camera's field of view follows the car's speed. Presets change only the values
 * being eased towards, so a switch glides instead of jumping. The pivot between rig and camera is
 * left to the content actions, which tilt it, reset it or set the finish pose without disturbing
 * the follow motion.
 */
#include "game/cameras/camSwitcher.h"

#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_pose.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(camSwitcher);

namespace {
constexpr float kFovPerSpeed = 20.0f;  // degrees per second at full speed on the ground
constexpr float kFovRelax = 10.0f;     // degrees per second back towards the rest view
constexpr float kRestFov = 60.0f;
constexpr float kMinFov = 50.0f, kMaxFov = 85.0f;
constexpr float kPitchPerMetre = 10.0f;  // degrees of downward view per metre of preset height

// One tenth of the car's lean, sign kept; level and upside-down leave the camera as it was.
float rollShare(float roll, float current) {
  // A roll of 30 gives 3, and 330, the same lean the other way, gives -3.
  if (roll > 0.0f && roll < 180.0f) return roll / 10.0f;
  if (roll > 180.0f) return (360.0f - roll) / -10.0f;
  return current;
}
}  // namespace

void CamPos::reflect(Reflector& r) {
  r.field("StartDistance", StartDistance, Range::within(1e4));
  r.field("Height", Height, Range::within(1e4));
}

void camSwitcher::reflect(Reflector& r) {
  r.field("backCamera", backCamera);
  r.field("cameraTarget", cameraTarget);
  r.field("Pivot", Pivot);
  r.field("camPos", camPos);
  r.field("camPosIndex", camPosIndex, Range::nonNegative(1e6));
  r.field("startDistance", startDistance, Range::within(1e4));
  r.field("height", height, Range::within(1e4));
  r.field("MaxDistance", MaxDistance, Range::within(1e4));
  r.field("finishPivot_Pos", finishPivot_Pos, Range::within(kMaxContentDistance));
  r.field("finishPivot_Rot", finishPivot_Rot);
  r.field("isLookat", isLookat);
  r.action("ChangeCam", &camSwitcher::ChangeCam);
  r.action("FallCamFeature", &camSwitcher::FallCamFeature);
  r.action("ResetCameraPivot", &camSwitcher::ResetCameraPivot);
  r.action("SetCameraPostionOnComplete", &camSwitcher::SetCameraPostionOnComplete);
}

void camSwitcher::loadPreset() {
  // With an index outside the list, the distance and height in use stay as they are.
  if (camPosIndex < 0 || camPosIndex >= int(camPos.size())) return;
  startDistance = camPos[camPosIndex].StartDistance;
  height = camPos[camPosIndex].Height;
  dist_Fraction = MaxDistance - startDistance;
}

void camSwitcher::start() {
  switchCameraOn();
  loadPreset();
  // Starting at the preset's distance avoids a visible drift out from zero; later changes are
  // eased in lateUpdate.
  currentDistance = startDistance;
  if (auto* body = getComponent<RigidBody>()) body->setFreezeRotation({true, true, true});
  if (cameraTarget) currentTargetAngle = cameraTarget->transform().eulerAngles().z;
}

void camSwitcher::switchCameraOn() {
  if (!backCamera) return;
  backCamera->gameObject().setActive(true);
  backCamera->setEnabled(true);
}

void camSwitcher::ChangeCam() {
  // Past the last preset the index wraps to 0, which loadPreset ignores if the list is empty.
  camPosIndex = camPosIndex + 1 < int(camPos.size()) ? camPosIndex + 1 : 0;
  loadPreset();
}

void camSwitcher::FallCamFeature() {
  // Repeated calls add up, 10 degrees of pitch each, and clear the pivot's local yaw and roll
  // until ResetCameraPivot levels it.
  if (Pivot) Pivot->transform().setLocalEulerAngles(Vec3(Pivot->transform().localEulerAngles().x + 10.0f, 0.0f, 0.0f));
}

void camSwitcher::ResetCameraPivot() {
  if (Pivot) Pivot->transform().setLocalPositionAndRotation(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void camSwitcher::SetCameraPostionOnComplete() {
  if (Pivot) Pivot->transform().setLocalPositionAndRotation(finishPivot_Pos, finishPivot_Rot);
}

void camSwitcher::lateUpdate() {
  if (!cameraTarget) return;
  const float dt = world().time().deltaTime;
  GameManager* gm = GameManager::Instance(world());
  const CarController_ZR* car = gm ? gm->PlayerCar.get() : nullptr;
  if (isLookat && backCamera && car) backCamera->transform().lookAt(drawnPose(car->transform()).position, kUp);
  // Repeated every frame, so a camera switched off elsewhere comes back on while there is a
  // target.
  switchCameraOn();

  // In the air this drops to 0, so the view narrows and the rig closes in as if the car stood
  // still.
  disVar = car && car->isOnGround ? car->SpeedPercentage : 0.0f;
  if (backCamera) {
    float fov = std::clamp(backCamera->fieldOfView + disVar * kFovPerSpeed * dt, kMinFov, kMaxFov);
    // Above 60 the relaxation works against the widening: at full speed the view gains 20 - 10 =
    // 10 degrees per second, at half speed the two cancel, and below that it narrows.
    if (fov < kRestFov) fov += kFovRelax * dt;
    else if (fov > kRestFov) fov -= kFovRelax * dt;
    backCamera->fieldOfView = fov;
  }

  // The target as drawn between physics steps, so that on screen the two move as one.
  const Pose target = drawnPose(cameraTarget->transform());
  const float yaw = lerpAngle(transform().eulerAngles().y, quatToEuler(target.rotation).y, clamp01(2.0f * dt));
  const float y = lerp(transform().position().y, target.position.y + height, clamp01(5.0f * dt));
  // With a start distance of 3 and a maximum of 3.2, half speed aims for 3.1 m.
  currentDistance = lerp(currentDistance, startDistance + disVar * dist_Fraction, clamp01(2.0f * dt));
  Vec3 at = target.position - angleAxis(yaw, kUp) * kForward * currentDistance;
  // The offset along the yaw is level, so the eased height is put in afterwards.
  at.y = y;
  transform().setPosition(at);
  currentTargetAngle = rollShare(quatToEuler(target.rotation).z, currentTargetAngle);
  transform().setRotation(eulerToQuat(Vec3(height * kPitchPerMetre, yaw, currentTargetAngle)));
}

}  // namespace hs
