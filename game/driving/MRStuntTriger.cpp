/*
 * Puts the game in slow motion when the stunt starts, hangs the shared camera on the ramp's mount,
 * and from then on turns it towards the car every frame.
 */
#include "game/driving/MRStuntTriger.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"

namespace hs {

HS_REGISTER_COMPONENT(MRStuntTriger);

void MRStuntTriger::reflect(Reflector& r) {
  StuntTrigger::reflect(r);
  r.field("CameraTransform", CameraTransform);
}

void MRStuntTriger::OnStuntTrigger() {
  world().time().timeScale = 0.3f;  // until the car next lands or leaves the ground
  GameManager* gm = GameManager::Instance(world());
  // The slow motion is already set here, so it applies even when there is no game manager.
  if (!gm) return;
  if (gm->speedParticles) gm->speedParticles->gameObject().setActive(false);
  if (gm->_camera && CameraTransform) {
    Transform& camera = gm->_camera->transform();
    camera.setParent(&CameraTransform->transform(), false);
    // Zero offset and identity rotation seat the camera on the mount; update then changes only its
    // rotation.
    camera.setLocalPositionAndRotation(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    gm->_camera->fieldOfView = 45.0f;
  }
  anim = true;
}

void MRStuntTriger::update() {
  if (!anim) return;
  GameManager* gm = GameManager::Instance(world());
  if (gm && gm->_camera && gm->PlayerCar) gm->_camera->transform().lookAt(gm->PlayerCar->transform().position());
}

}  // namespace hs
