#include "game/race/EnemyBoost.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/sequence/wait.h"
#include "game/cameras/CarCameraScript.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"
#include "game/race/EnemyController.h"

namespace hs {

HS_REGISTER_COMPONENT(EnemyBoost);

// Each crossing runs its own kick; the car gets its own drive back (with any nitro burning)
// when the last kick running on it ends. A fixed drive after the kick, lower than any car's,
// left the car crawling for the rest of the level.
Sequence EnemyBoost::kick(Ref<CarController_ZR> car) {
  car->driveForce = kBoostedDriveForce;
  ++car->boostKicksRunning;
  Wait kicked = wait::seconds(kKickSeconds);  // a named wait: see wait::until on GCC 12
  co_await std::move(kicked);
  if (car && --car->boostKicksRunning == 0)
    car->driveForce = car->realAcceleration + (car->isNosEnabled ? car->PlusAcclerationOnNos * float(car->NosMultiply) : 0.0f);
  if (CamTransform) CamTransform->BackCamera_Relesed();
}

void EnemyBoost::start() {
  if (GameManager* gm = GameManager::Instance(world())) CamTransform = gm->_camera_Parent;
}

void EnemyBoost::onTriggerEnter(Collider& other) {
  GameObject* car = other.gameObject().parent();
  if (!car) return;
  if (other.gameObject().compareTag("Opponent")) {
    if (auto* enemy = car->getComponent<EnemyController>()) enemy->driveForce = kBoostedDriveForce;
  } else if (other.gameObject().compareTag("Player")) {
    PlayerCar = car;
    if (auto* player = car->getComponent<CarController_ZR>()) startSequence(kick(player));
  }
}

}  // namespace hs
