/*
 * Starts the shared faded respawn for the player's car and clears the wrong-way state at the
 * moment the car is moved.
 */
#include "game/race/FreeModeRespawning.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/race/FadedRespawn.h"

namespace hs {

HS_REGISTER_COMPONENT(FreeModeRespawning);

void FreeModeRespawning::reflect(Reflector& r) {
  r.field("wrongway", wrongway);
  r.field("PointForRespawn", PointForRespawn);
  r.action("RespawnCar", &FreeModeRespawning::RespawnCar);
}

void FreeModeRespawning::RespawnCar() {
  GP_UIManager* ui = GP_UIManager::instance(world());
  // A repeated request restarts the fade, so two sequences do not both move the car.
  stopSequence(respawn_);
  auto reposition = [this] {
    waitTime = 0.0f;
    if (wrongway) wrongway->setActive(false);
    isWrongWay = false;
    GameManager* gm = GameManager::Instance(world());
    // Looked up when the move is due, not when the respawn is requested, because the sequence
    // waits in between.
    if (gm && gm->PlayerCar && PointForRespawn) placeCarAt(gm->PlayerCar->gameObject(), *PointForRespawn);
  };
  respawn_ = startSequence(fadedRespawn(world(), ui ? ui->FadeImage.get() : nullptr, reposition, [] {}));
}

}  // namespace hs
