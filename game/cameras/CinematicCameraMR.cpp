#include "game/cameras/CinematicCameraMR.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"

namespace hs {

HS_REGISTER_COMPONENT(CinematicCameraMR);

void CinematicCameraMR::reflect(Reflector& r) { r.field("CameraTransform", CameraTransform); }

void CinematicCameraMR::onTriggerEnter(Collider& other) {
  if (anim || !other.gameObject().compareTag("Player")) return;
  GameManager* gm = GameManager::Instance(world());
  GameObject* root = other.gameObject().parent();
  car_ = root ? root->getComponent<CarController_ZR>() : nullptr;
  if (!car_ && gm) car_ = gm->PlayerCar;
  world().time().timeScale = kSlowMotion;
  camera_ = gm ? gm->_camera.get() : nullptr;
  if (camera_ && CameraTransform) {
    Transform& cam = camera_->transform();
    cameraHome_ = camera_->gameObject().parent();
    homePosition_ = cam.localPosition();
    homeRotation_ = cam.localRotation();
    homeFieldOfView_ = camera_->fieldOfView;
    cam.setParent(&CameraTransform->transform(), false);
    cam.setLocalPositionAndRotation(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    camera_->fieldOfView = kFieldOfView;
  }
  // A car that comes in already flying (thrown off the lip early) is on the flight itself.
  flown_ = wasInAir_ = car_ && car_->InAir;
  anim = true;
}

void CinematicCameraMR::onTriggerExit(Collider& other) {
  if (anim && !flown_ && other.gameObject().compareTag("Player") && car_ && !car_->InAir) GiveBack();
}

// The car puts the time scale back to 1 as it takes off; the flight is what the slow motion is
// for, so it is set again then (unless the game is paused), and the landing ends it.
void CinematicCameraMR::fixedUpdate() {
  if (!anim || !car_) return;
  const bool inAir = car_->InAir;
  if (inAir && !wasInAir_) {
    flown_ = true;
    if (world().time().timeScale != 0.0f) world().time().timeScale = kSlowMotion;
  } else if (!inAir && wasInAir_ && flown_) {
    GiveBack();
  }
  wasInAir_ = inAir;
}

void CinematicCameraMR::lateUpdate() {
  if (!anim || !camera_) return;
  // The chase rig eases the field of view every frame whether the camera rides it or not; the
  // rig was made before any race, so this comes after it and the shot keeps its lens.
  camera_->fieldOfView = kFieldOfView;
  if (car_) camera_->transform().lookAt(car_->transform().position());
}

void CinematicCameraMR::onDisable() {
  if (anim) GiveBack();
}

void CinematicCameraMR::GiveBack() {
  anim = false;
  if (world().time().timeScale != 0.0f) world().time().timeScale = 1.0f;
  if (camera_ && CameraTransform && camera_->gameObject().parent() == CameraTransform.get()) {
    Transform& cam = camera_->transform();
    cam.setParent(cameraHome_ ? &cameraHome_->transform() : nullptr, false);
    cam.setLocalPositionAndRotation(homePosition_, homeRotation_);
    camera_->fieldOfView = homeFieldOfView_;
  }
}

}  // namespace hs
