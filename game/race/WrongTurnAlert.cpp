/*
 * While play runs, compares the car's heading with that of a reference point and sends the car
 * back once it has faced away for too long. Both points begin at the race's spawn point, and a
 * respawn makes the respawn point the new reference. The immediate respawn and the answered revive
 * offer share ReviveViaRewarded; isWrongWay tells RespawnCar which way to go, so it must still be
 * set when update makes the call.
 */
#include "game/race/WrongTurnAlert.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "game/driving/PlayerInput.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/race/FadedRespawn.h"
#include "game/race/PathController.h"
#include "game/race/RaceManager_ZR.h"

#include <glm/geometric.hpp>

namespace hs {

HS_REGISTER_COMPONENT(WrongTurnAlert);

void WrongTurnAlert::awake() { ClassInstance<WrongTurnAlert>::claim(*this); }
void WrongTurnAlert::onDestroy() { ClassInstance<WrongTurnAlert>::release(*this); }

void WrongTurnAlert::start() {
  waypointsContainer = getComponent<PathController>();
  GameManager* gm = GameManager::Instance(world());
  if (gm && gm->UI) wrongway = gm->UI->wrongWay;
  if (!gm || !gm->Race) return;
  PointForRespawn = gm->Race->SpawnPoint;
  PointForWrongway = gm->Race->SpawnPoint;
  // Should the car's physics ever break down, it comes back where a respawn would put it.
  if (auto* body = getComponent<RigidBody>())
    body->setRecoveryPoint([self = Ref<WrongTurnAlert>(this)]() -> std::optional<Pose> {
      // The point is looked up when the callback runs, not when it is installed, so a later
      // ChangeRespawnPoint is followed. Without an alert or a point there is no pose to give.
      const WrongTurnAlert* alert = self.get();
      if (!alert || !alert->PointForRespawn) return std::nullopt;
      const Transform& point = alert->PointForRespawn->transform();
      return Pose{point.position(), point.rotation()};
    });
}

// Not while play is halted: before the start, at the end and in the revive offer the car is
// not being driven, and a respawn then would move it under the panels.
void WrongTurnAlert::update() {
  GameManager* gm = GameManager::Instance(world());
  if (gm && gm->IsGamePlayHalted) return;
  // For unit vectors the dot product turns negative beyond 90 degrees: 60 degrees off gives 0.5
  // and passes, 120 gives -0.5 and counts as against. Without a reference point no heading is
  // wrong.
  const bool against =
      PointForWrongway && glm::dot(transform().forward(), PointForWrongway->transform().forward()) < 0.0f;
  if (!against) {
    if (isWrongWay) {
      hideAlert();
      waitTime = 0.0f;
    }
    isWrongWay = false;
    return;
  }
  isWrongWay = true;
  waitTime += world().time().deltaTime;
  if (waitTime > kAlertAfter && wrongway) wrongway->setActive(true);
  if (waitTime > kRespawnAfter) {
    waitTime = 0.0f;
    RespawnCar();
    // Cleared after the call, because RespawnCar reads it to choose the respawn over the offer.
    isWrongWay = false;
  }
}

void WrongTurnAlert::RespawnCar() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  if (gm->Input) gm->Input->ResetInputs();
  if (isWrongWay) {
    ReviveViaRewarded();
    return;
  }
  if (once) return;
  if (GP_UIManager* ui = gm->UI.get()) {
    if (ui->ActualGamePlayPanel) ui->ActualGamePlayPanel->setActive(false);
    if (ui->Stunt_RevivePanel) ui->Stunt_RevivePanel->setActive(true);
  }
  gm->IsGamePlayHalted = true;
  if (auto* body = getComponent<RigidBody>()) body->setKinematic(true);
  once = true;
}

void WrongTurnAlert::ReviveViaRewarded() {
  GameManager* gm = GameManager::Instance(world());
  GP_UIManager* ui = gm ? gm->UI.get() : nullptr;
  if (ui && ui->ActualGamePlayPanel) ui->ActualGamePlayPanel->setActive(true);
  if (ui && ui->Stunt_RevivePanel) ui->Stunt_RevivePanel->setActive(false);
  if (gm) gm->IsGamePlayHalted = false;
  if (auto* body = getComponent<RigidBody>()) body->setKinematic(false);

  // Stopping the earlier sequence keeps its pending steps from running beside the new one.
  stopSequence(respawn_);
  auto reposition = [this] {
    GameManager* manager = GameManager::Instance(world());
    if (manager) ++manager->RespawnCount;
    waitTime = 0.0f;
    hideAlert();
    isWrongWay = false;
    if (PointForRespawn) {
      placeCarAt(gameObject(), *PointForRespawn);
      PointForWrongway = PointForRespawn;
    }
    if (manager) manager->Timer += kRespawnPenalty;
  };
  // The latch is released by the closing callback, so until then RespawnCar opens no second offer.
  respawn_ = startSequence(fadedRespawn(world(), ui ? ui->FadeImage.get() : nullptr, reposition, [this] { once = false; }));
}

void WrongTurnAlert::hideAlert() {
  if (wrongway) wrongway->setActive(false);
}

}  // namespace hs
