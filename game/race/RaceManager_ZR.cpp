/*
 * Sets up a race attempt and runs its clock. Creation finds the game manager, hands over the node
 * path, and places the car and the camera rig; start then sets the clock's first value. Each late
 * update moves the clock unless play is halted, refreshes the labels at intervals and fails the
 * level below zero. The clock itself lives in the game manager, so without one the later steps do
 * nothing.
 */
#include "game/race/RaceManager_ZR.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "game/cameras/CarCameraScript.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/race/Node.h"
#include "game/race/PathController.h"
#include "game/race/PositionManager.h"
#include "game/state/GlobalManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hs {

HS_REGISTER_COMPONENT(RaceManager_ZR);

void RaceManager_ZR::reflect(Reflector& r) {
  r.field("winFactor", winFactor);
  r.field("RacePaths", RacePaths);
  r.field("SpawnPoints", SpawnPoints);
  r.field("isReverseTimer", isReverseTimer);
  r.field("TimeRequired", TimeRequired);
  r.field("EndWall", EndWall);
  r.field("PhysicalPropsParent", PhysicalPropsParent);
  r.field("DynamicsParent", DynamicsParent);
  r.action("TimeUp", &RaceManager_ZR::TimeUp);
}

void RaceManager_ZR::awake() {
  GM = GameManager::Instance(world());
  // Without a player car the rest of the set-up is skipped, but GM stays set, so start() and
  // lateUpdate() still run.
  if (!GM || !GM->PlayerCar) return;
  pathController = GM->PlayerCar->getComponent<PathController>();
  if (!RacePaths.empty()) {
    // PathController measures progress against this list and opponents take their targets from it,
    // so its order is the driving order.
    if (GM->positionmanager) GM->positionmanager->Nodes = RacePaths[0].nodes;
    if (pathController && !RacePaths[0].nodes.empty()) pathController->CurrentNode = RacePaths[0].nodes[0];
  }
  // The draw below needs at least one entry to index.
  if (SpawnPoints.empty()) throw ContentError(gameObject().path() + ": the race has no spawn points");
  // The upper bound is excluded: three points draw 0, 1 or 2.
  SpawnPoint = SpawnPoints[simulationRandom().range(0, int(SpawnPoints.size()))];
  GM->PlayerCar->transform().setPositionAndRotation(SpawnPoint->transform().position(),
                                                    SpawnPoint->transform().rotation());
  isForwardTimer = winFactor == WinFactor::FinishingFirst;
  if (GM->UI && GM->UI->TimerPanel) GM->UI->TimerPanel->setActive(true);
  // Props show unless the quality is Low; with no global manager they show as well.
  const bool props = !(GM->globalManager && GM->globalManager->Quality == QualitySetting::Low);
  if (PhysicalPropsParent) PhysicalPropsParent->setActive(props);
  if (DynamicsParent) DynamicsParent->setActive(props);
  if (GM->_camera_Parent) GM->_camera_Parent->transform().setPosition(SpawnPoint->transform().position());
}

void RaceManager_ZR::start() {
  if (!GM) return;
  if (isReverseTimer) {
    GM->Timer = float(TimeRequired);
    if (GM->UI && GM->UI->TimerPanel) GM->UI->TimerPanel->setActive(true);
  }
  if (isForwardTimer) GM->Timer = 0.0f;
}

void RaceManager_ZR::lateUpdate() {
  if (!GM) return;
  const float dt = world().time().deltaTime;
  delayTimer += dt;
  if (!GM->IsGamePlayHalted) {
    // Both directions run when both are configured, and cancel out.
    if (isReverseTimer) GM->Timer -= dt;
    if (isForwardTimer) GM->Timer += dt;
  }
  // The labels follow the clock while play is halted too, so the countdown before the start
  // shows the level's time, and never go below zero: a level fails in the frame its clock
  // passes zero, and "-1:-0.02" is not a time.
  if (isReverseTimer || isForwardTimer) {
    // A clock of 75.5 gives min 1.258 and sec 15.5, which the labels show as "1" and "15.50".
    const float shown = std::max(GM->Timer, 0.0f);
    min = shown / 60.0f;
    sec = std::fmod(shown, 60.0f);
  }
  // Limits the text changes to about five a second; delayTimer also runs while play is halted, so
  // the labels keep refreshing then.
  if (delayTimer > 0.2f) {
    refreshTimerLabels();
    delayTimer = 0.0f;
  }
  // The test is strict, so a forward clock starting at exactly 0 does not fail the level.
  if (GM->Timer < 0.0f && !GM->IsGamePlayHalted) GM->FailGame();
}

void RaceManager_ZR::refreshTimerLabels() {
  if (!GM->UI) return;
  if (GM->UI->Min) GM->UI->Min->text = std::to_string(int(std::floor(min)));
  if (GM->UI->Sec) GM->UI->Sec->text = ui::formatNumber(sec, "F2");
}

void RaceManager_ZR::TimeUp() {
  if (GM) GM->FailGame();
}

void RaceManager_ZR::AssignIndexToNodes() {
  if (RacePaths.empty()) return;
  const auto& nodes = RacePaths[0].nodes;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    Node* node = nodes[i] ? nodes[i]->getComponent<Node>() : nullptr;
    // The index counts array entries, including those without a Node, because
    // PathController::CollectNode compares it with a position in the same array. Reordering the
    // path calls for numbering it again, or nodes would be refused as out of turn.
    if (node) node->index = int(i);
    else log::warn("{}: path entry {} carries no Node", gameObject().path(), i);
  }
}

}  // namespace hs
