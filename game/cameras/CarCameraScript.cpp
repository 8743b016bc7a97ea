/*
 * Places the chase camera in two stages. The physics step turns the car's heading and direction of
 * travel into a wanted yaw, and lateUpdate eases the rig towards it, then runs shake, field of
 * view, horizon tilt and the banner check. The stages share the car reference, and clearing it
 * suspends both, which is how the look-back view holds its own pose. start() must have run first,
 * since it takes the car and its body from the game manager and loads the stored view.
 */
#include "game/cameras/CarCameraScript.h"

#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_pose.h"
#include "engine/storage/preferences.h"
#include "engine/storage/saved_preferences.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/gameplay/GameManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/state/GlobalManager.h"

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(CarCameraScript);

void CamSetting::reflect(Reflector& r) {
  r.field("Distance", Distance);
  r.field("PlusSpeedDistance", PlusSpeedDistance);
  r.field("Height", Height);
}

void CarCameraScript::reflect(Reflector& r) {
  r.field("Camk", Camk);
  r.field("DistCamk", DistCamk);
  r.field("HorizonPivot", HorizonPivot);
  r.field("ShakeTransform", ShakeTransform);
  r.field("camsettings", camsettings);
  r.field("TotalCams", TotalCams);
  r.field("OriginalDistance", OriginalDistance);
  r.field("AdDistance", AdDistance);
  r.field("height", height);
  r.field("rotationDamping", rotationDamping);
  r.field("heightDamping", heightDamping);
  r.field("distanceDamping", distanceDamping);
  r.field("PlusFOV", PlusFOV);
  r.field("NOSFOV", NOSFOV);
  r.field("defaultFOV", defaultFOV);
  r.field("HorizonRotation", HorizonRotation);
  r.field("HorizonPosition", HorizonPosition);
  r.field("HorizonSpeed", HorizonSpeed);
  r.field("ShakeSpeed", ShakeSpeed);
  r.field("ShakeMagnitude", ShakeMagnitude);
  r.field("ShakePositionSpeed", ShakePositionSpeed);
}

// Without a game manager or its settings this answers false, so the shake stays on.
bool CarCameraScript::lowQuality() const {
  GameManager* gm = GameManager::Instance(world());
  return gm && gm->globalManager && gm->globalManager->Quality == QualitySetting::Low;
}

void CarCameraScript::start() {
  GameManager* gm = GameManager::Instance(world());
  if (Camk && gm && gm->globalManager) {
    if (gm->globalManager->mode == GameModeType::Angle) Camk->farClip = 2000.0f;
    // Tested after the mode so that low quality wins: Angle mode at low quality ends with 350, not
    // 2000.
    if (gm->globalManager->Quality == QualitySetting::Low) Camk->farClip = 350.0f;
  }
  storage::PreferenceStore& prefs = storage::preferences(world());
  if (!prefs.hasKey("camType")) prefs.setInt("camType", 0);
  // A stored number outside the table is pulled to its nearest row: with three rows, 7 becomes 2.
  int stored = std::clamp(prefs.getInt("camType", 0), 0, int(camsettings.size()) - 1);
  camType = CameraType(stored);
  SetupCameraType(stored);
  temp_horizonSpeed = HorizonSpeed;
  // The content's speed is kept in temp_horizonSpeed, and the horizon moves at 1 until
  // NormalizeHorizonSpeed puts it back, four seconds after StartGame.
  HorizonSpeed = 1.0f;
  GameStarted = true;
  if (gm && gm->PlayerCar) {
    Newcar = gm->PlayerCar;
    car = &Newcar->gameObject();
    _rig = Newcar->getComponent<RigidBody>();
    FollowPoint = Newcar->FollowPoint;
  }
  // Both start at the view's distance, so the first frames don't ease out from 0.
  ODistance = distance = OriginalDistance;
}

// An index outside the table leaves the current view as it is. The smoothed distance isn't
// touched, so follow() glides to the new row instead of jumping.
void CarCameraScript::SetupCameraType(int index) {
  if (index < 0 || index >= int(camsettings.size())) return;
  const CamSetting& row = camsettings[index];
  OriginalDistance = ODistance = row.Distance;
  plusdis = row.PlusSpeedDistance;
  height = row.Height;
}

void CarCameraScript::StartGame() {
  setChaseCameraOn(true);
  GameStarted = true;
  invoke("NormalizeHorizonSpeed", 4.0f, [this] { NormalizeHorizonSpeed(); });
}

void CarCameraScript::setChaseCameraOn(bool on) {
  if (Camk) Camk->setEnabled(on);
}

void CarCameraScript::DisableCam() { setChaseCameraOn(false); }

void CarCameraScript::ChangeCam() {
  int next = int(camType) + 1;
  // With TotalCams at 3 the views go 0, 1, 2, 0; with 2 the bonnet view is left out.
  if (float(next) >= TotalCams) next = 0;
  camType = CameraType(next);
  storage::preferences(world()).setInt("camType", next);
  // Far follows Near, where the chase camera is already on, so only the framing changes. The other
  // two cases also hand over between the chase and bonnet cameras.
  if (next == 1) {
    SetupCameraType(1);
  } else if (next == 2) {
    setChaseCameraOn(false);
    if (Newcar) Newcar->EnableBonnetCam();
  } else {
    if (Newcar) Newcar->DisableBonnetCam();
    setChaseCameraOn(true);
    SetupCameraType(0);
  }
}

void CarCameraScript::BackCamera_Pressed() {
  if (!Newcar) return;
  gameObject().setParent(&Newcar->gameObject(), false);
  // With no car both updates return early, so follow() can't overwrite the fixed pose set next:
  // ahead of the car, turned about 170 degrees to face it.
  car.reset();
  transform().setLocalPositionAndRotation(Vec3(1.8f, 0.67f, 7.56f), eulerToQuat(Vec3(9.027f, -170.076f, 0.895f)));
}

void CarCameraScript::BackCamera_Relesed() {
  world().time().timeScale = 1.0f;
  gameObject().setParent(nullptr, true);
  // Lets the updates run again, and follow() eases back behind the car from wherever the rig now
  // is.
  if (Newcar) car = &Newcar->gameObject();
}

void CarCameraScript::fixedUpdate() {
  if (!car || !_rig) return;
  Vec3 local = car->transform().inverseTransformDirection(_rig->velocity());
  // Rolling backwards swings the view round: a car heading 30 degrees and reversing asks for 210.
  // The 0.1 margin keeps tiny backward movements at a standstill from flipping it.
  rotationVector.y = car->transform().eulerAngles().y + (local.z < -0.1f ? 180.0f : 0.0f);
}

// Nobody looks through the chase camera in a run nobody watches, and the game reads nothing of
// where it is, so it stays where the race put it.
void CarCameraScript::lateUpdate() {
  if (!car || !Newcar || world().description().unseen) return;
  const float dt = world().time().deltaTime;
  // Read before the steps below, since shake, field of view and tilt all scale with it.
  speedPercentage = Newcar->SpeedPercentage;
  follow(dt);
  // The landing dip is played in shake() too, so low quality shows neither.
  if (!lowQuality()) shake(dt);
  fieldOfView(dt);
  horizonTilt(dt);
  bannerCheck(dt);
}

void CarCameraScript::follow(float dt) {
  wantedAngle = rotationVector.y;
  // The car as drawn between physics steps, so that on screen the two move as one.
  const Transform& reference = (Newcar->AllowStunt || !FollowPoint) ? car->transform() : FollowPoint->transform();
  const Vec3 carAt = drawnPose(car->transform()).position;
  wantedHeight = drawnPose(reference).position.y + height;
  myAngle = transform().eulerAngles().y;
  myHeight = transform().position().y;
  // Angles are blended the short way round, so going from 350 to 10 degrees turns through 0 and
  // not back through 180.
  myAngle = lerpAngle(myAngle, wantedAngle, clamp01(rotationDamping * dt));
  myHeight = lerp(myHeight, wantedHeight, clamp01(heightDamping * dt));
  currentRotation = angleAxis(myAngle, kUp);
  GameManager* gm = GameManager::Instance(world());
  float ramp = gm ? gm->PlusSpeedforCam : 0.0f;
  // The ad distance is taken off, bringing the camera closer. For a row of 6.4 with 2 extra, a
  // ramp of 0.5 and 1 for the ad: 6.4 + 1 - 1 = 6.4.
  ODistance = OriginalDistance + plusdis * ramp - _adDistance;
  distance = lerp(distance, ODistance, clamp01(dt * distanceDamping));
  Vec3 at = carAt - currentRotation * kForward * distance;
  // The rotation is yaw only, so the offset above is level, and the separately smoothed height
  // replaces the car's own.
  at.y = myHeight;
  transform().setPosition(at);
  transform().lookAt(carAt, kUp);
}

void CarCameraScript::shake(float dt) {
  if (!ShakeTransform) return;
  Transform& t = ShakeTransform->transform();
  // No rotation: at 120 or below the shake eases out to rest instead of stopping dead.
  Quat target(1.0f, 0.0f, 0.0f, 0.0f);
  if (Newcar->speed > 120.0f) {
    Random& random = presentationRandom();
    float x = random.range(-1.0f, 1.0f), y = random.range(-1.0f, 1.0f), z = random.range(-1.0f, 1.0f);
    target = eulerToQuat(Vec3(x, y, z) * ShakeMagnitude);
  }
  t.setLocalRotation(lerpRotation(t.localRotation(), target, clamp01(dt * ShakeSpeed)));
  ShockDisY = lerp(ShockDisY, 0.0f, clamp01(dt * ShakePositionSpeed));
  Vec3 rest(0.0f, ShockDisY, 0.0f);
  // Two easings in a row: the dip fades to 0 while the position chases it. The chase scales with
  // speed, so at a speed share of 0 the position doesn't move.
  t.setLocalPosition(glm::mix(t.localPosition(), rest, clamp01(dt * ShakePositionSpeed * speedPercentage)));
}

void CarCameraScript::fieldOfView(float dt) {
  if (!GameStarted || !Camk) return;
  // With 15 for nitro, a default of 50 and half speed at PlusFOV 10, this is 15 + 50 + 5 = 70
  // degrees.
  float wanted = NOSFOV + defaultFOV + speedPercentage * PlusFOV;
  Camk->fieldOfView = lerp(Camk->fieldOfView, wanted, clamp01(dt * 8.0f));
  // Copies the eased value, not the wanted one, so the two cameras agree while the view is still
  // widening.
  if (DistCamk) DistCamk->fieldOfView = Camk->fieldOfView;
}

void CarCameraScript::horizonTilt(float dt) {
  if (!GameStarted || !HorizonPivot) return;
  GameManager* gm = GameManager::Instance(world());
  float turn = gm && gm->Input ? gm->Input->Turn : 0.0f;
  Transform& pivot = HorizonPivot->transform();
  // Grows with both speed and steering: HorizonRotation 5 at 0.8 speed and full turn gives -4
  // degrees, and a standing car gives none.
  Quat roll = angleAxis(-(HorizonRotation * speedPercentage * turn), kForward);
  pivot.setLocalRotation(lerpRotation(pivot.localRotation(), roll, clamp01(dt * HorizonSpeed)));
  Vec3 slide(HorizonPosition * speedPercentage * turn, 0.0f, 0.0f);
  pivot.setLocalPosition(glm::mix(pivot.localPosition(), slide, clamp01(dt * HorizonSpeed)));
}

// Polled once a second. With a banner up the camera pulls back and widens; without one (or
// with no ad manager in the run) it sits closer with the narrower view.
void CarCameraScript::bannerCheck(float dt) {
  timer2 += dt;
  if (timer2 <= 1.0f) return;
  timer2 = 0.0f;
  const AdsManager* ads = AdsManager::Instance(world());
  const bool banner = ads && ads->IsBannerShowing;
  // Until the first check, just over a second in, the ad distance is 0 and defaultFOV keeps its
  // content value.
  _adDistance = banner ? 0.0f : AdDistance;
  defaultFOV = banner ? 60.0f : 50.0f;
}

}  // namespace hs
