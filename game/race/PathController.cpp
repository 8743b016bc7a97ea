/*
 * Tracks a car's place on the node path. Collecting a node advances the index and the target
 * together, and the late update turns the index and position into one progress number.
 */
#include "game/race/PathController.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"
#include "game/race/Node.h"
#include "game/race/PositionManager.h"
#include "game/race/RaceManager_ZR.h"
#include "game/race/WrongTurnAlert.h"

namespace hs {

HS_REGISTER_COMPONENT(PathController);

void PathController::start() {
  if (GameManager* gm = GameManager::Instance(world())) PM = gm->positionmanager;
}

void PathController::lateUpdate() { CalculateDistanceCovered(); }

float PathController::GetFractionOfPathCovered(Vec3 position, Vec3 lastNodeReached, Vec3 nextNode) {
  Vec3 segment = nextNode - lastNodeReached;
  // For a segment of (0, 0, 10) and an offset of (3, 0, 5) this is 50 / 100 = 0.5; the sideways
  // part drops out. The two nodes must lie apart, as the divisor is the squared length.
  return glm::dot(position - lastNodeReached, segment) / glm::dot(segment, segment);
}

void PathController::CalculateDistanceCovered() {
  // Index 0 has no node before it, so progress stays 0 until the first node is reached.
  if (CurrentNodeIndex == 0 || !PM) return;
  Fraction = GetFractionOfPathCovered(transform().position(), PM->Nodes[CurrentNodeIndex - 1]->transform().position(),
                                      PM->Nodes[CurrentNodeIndex]->transform().position());
  // Halfway to node 3 gives 3005, so the index outweighs the fraction.
  DistanceCovered = float(CurrentNodeIndex) * 1000.0f + Fraction * 10.0f;
}

void PathController::CollectNode(Node& n) {
  WrongTurnAlert* wrongWay = getComponent<WrongTurnAlert>();
  // Set before the order check, so a node out of turn or already passed counts here too.
  if (wrongWay) wrongWay->PointForWrongway = &n.gameObject();
  if (n.index != CurrentNodeIndex || n.UserPassed || !PM) return;

  const int last = int(PM->Nodes.size()) - 1;
  if (n.index < last) {
    n.UserPassed = true;
    n.OnCheckPoint_Collected();
    // Must precede the increment: the index still names the node just collected.
    if (wrongWay && !n.NotForRespawn) wrongWay->PointForRespawn = PM->Nodes[CurrentNodeIndex];
    ++CurrentNodeIndex;
    if (CarController_ZR* car = getComponent<CarController_ZR>()) ++car->NumberOfNodesCovered;
    CurrentNode = PM->Nodes[CurrentNodeIndex];
    if (wrongWay) wrongWay->PointForWrongway = CurrentNode;
  } else {
    // The last node stays uncollected, so entering it again heads for the end wall again.
    GameManager* gm = GameManager::Instance(world());
    if (gm && gm->Race) CurrentNode = gm->Race->EndWall;
  }
}

}  // namespace hs
