/*
 * Looks up the player's car and shows the particles on activation, then aims the camera each frame
 * until the accumulated time reaches half a second.
 */
#include "game/race/FinishLine.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"

namespace hs {

HS_REGISTER_COMPONENT(FinishLine);

void FinishLine::reflect(Reflector& r) {
  r.field("Particles", Particles);
  r.field("Cam", Cam);
}

void FinishLine::onEnable() {
  GameManager* gm = GameManager::Instance(world());
  // Without a manager or player car the reference stays as it was, and an empty one leaves the
  // camera alone.
  if (gm && gm->PlayerCar) playerCar = &gm->PlayerCar->gameObject();
  if (Particles) Particles->setActive(true);
}

void FinishLine::update() {
  time += world().time().deltaTime;
  if (playerCar && Cam && time < 0.5f) Cam->transform().lookAt(playerCar->transform().position());
}

}  // namespace hs
