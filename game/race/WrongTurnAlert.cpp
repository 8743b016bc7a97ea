#include "game/race/WrongTurnAlert.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/race/RaceManager_ZR.h"

namespace hs {

HS_REGISTER_COMPONENT(WrongTurnAlert);

namespace {
constexpr float kRespawnPenaltySeconds = 7.0f;  // added to the race clock
}  // namespace

void WrongTurnAlert::start() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm || !gm->Race) return;
  PointForRespawn = gm->Race->SpawnPoint;
  PointForWrongway = gm->Race->SpawnPoint;
  // Should the car's physics ever break down, it comes back where a respawn would put it.
  if (auto* body = getComponent<RigidBody>())
    body->setRecoveryPoint([self = Ref<WrongTurnAlert>(this)]() -> std::optional<Pose> {
      const WrongTurnAlert* alert = self.get();
      if (!alert || !alert->PointForRespawn) return std::nullopt;
      const Transform& point = alert->PointForRespawn->transform();
      return Pose{point.position(), point.rotation()};
    });
}

void WrongTurnAlert::RespawnCar() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  if (gm->Input) gm->Input->ResetInputs();
  if (once) return;
  if (GP_UIManager* ui = gm->UI.get()) {
    if (ui->ActualGamePlayPanel) ui->ActualGamePlayPanel->setActive(false);
    if (ui->Stunt_RevivePanel) ui->Stunt_RevivePanel->setActive(true);
  }
  gm->IsGamePlayHalted = true;
  if (gm->PlayerCar && gm->PlayerCar->rigidBody) gm->PlayerCar->rigidBody->setKinematic(true);
  once = true;
}

void WrongTurnAlert::ReviveViaRewarded() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  if (GP_UIManager* ui = gm->UI.get()) {
    if (ui->ActualGamePlayPanel) ui->ActualGamePlayPanel->setActive(true);
    if (ui->Stunt_RevivePanel) ui->Stunt_RevivePanel->setActive(false);
  }
  gm->IsGamePlayHalted = false;
  if (gm->PlayerCar && gm->PlayerCar->rigidBody) {
    RigidBody& body = *gm->PlayerCar->rigidBody;
    body.setKinematic(false);
    body.setVelocity(Vec3(0.0f));  // the spin it had is kept
    if (PointForRespawn) {
      const Transform& point = PointForRespawn->transform();
      body.teleport(point.position(), point.rotation());
    }
  }
  PointForWrongway = PointForRespawn;
  ++gm->RespawnCount;
  gm->Timer += kRespawnPenaltySeconds;
  once = false;
}

}  // namespace hs
