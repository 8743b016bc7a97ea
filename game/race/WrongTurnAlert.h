#pragma once
// Keeps the player's car on the track. Facing against the direction of travel (the forward
// of the node last entered, or after a collection the node it heads for) shows the HUD's
// alert after 1 s and puts the car back on its respawn point after 3 s, behind a fade, with
// 7 s added to the level clock. A "Revive" volume halts play and opens the revive offer
// instead: a rewarded ad puts the car back the same way, declining fails the level.

#include "engine/core/class_instance.h"
#include "engine/core/component.h"

namespace hs {

class PathController;

class WrongTurnAlert : public Component {
  HS_COMPONENT(WrongTurnAlert)
 public:
  static constexpr float kAlertAfter = 1.0f;       // seconds facing the wrong way
  static constexpr float kRespawnAfter = 3.0f;
  static constexpr float kRespawnPenalty = 7.0f;   // seconds added to the level clock

  // The live alert; looked up in the loaded scenes when none is cached.
  static WrongTurnAlert* instance(World& world) { return ClassInstance<WrongTurnAlert>::getOrFind(world); }

  Ref<PathController> waypointsContainer;  // the car's own path state
  Ref<GameObject> wrongway;                // the HUD's alert
  Ref<GameObject> PointForRespawn;         // where the car is put back
  Ref<GameObject> PointForWrongway;        // its forward is the right direction of travel
  bool isWrongWay = false;                 // the car faces against the reference
  float waitTime = 0.0f;                   // seconds of the current wrong-way episode
  bool once = false;                       // a revive is in progress

  // Releases the held controls; a wrong-way episode respawns at once, anything else (a
  // "Revive" volume) halts play and opens the revive offer unless one is in progress.
  void RespawnCar();
  // The revive's reward, and the wrong-way respawn: play resumes and the car is put back.
  void ReviveViaRewarded();
  void ChangeRespawnPoint(GameObject* point) { PointForRespawn = point; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void hideAlert();
  SequenceHandle respawn_;
};

}  // namespace hs
