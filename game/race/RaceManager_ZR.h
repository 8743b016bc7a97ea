#pragma once
// A level's race template: its node path, spawn points, props, end wall and clock. A copy is
// made for each attempt after the player's car exists; the copy places the car and the camera
// rig on a spawn point, hands its nodes to the position manager, and runs the level clock
// late in each frame, failing the level when a countdown passes below zero.

#include "engine/core/component.h"
#include "game/race/RaceRecords.h"

#include <vector>

namespace hs {

class GameManager;
class PathController;

class RaceManager_ZR : public Component {
  HS_COMPONENT(RaceManager_ZR)
 public:
  WinFactor winFactor = WinFactor::Timer;
  std::vector<Paths> RacePaths;          // only the first is used
  std::vector<Ref<GameObject>> SpawnPoints;
  Ref<GameObject> SpawnPoint;            // the one chosen on creation
  bool isReverseTimer = false;           // a countdown of TimeRequired seconds
  bool isForwardTimer = false;           // counts the time taken; from winFactor
  int TimeRequired = 0;
  Ref<PathController> pathController;    // the player car's
  Ref<GameManager> GM;
  float min = 0.0f;                      // clock / 60, not rounded
  float sec = 0.0f;                      // clock modulo 60
  float delayTimer = 0.0f;               // label refresh accumulator
  Ref<GameObject> EndWall;               // where cars head after the last node
  Ref<GameObject> PhysicalPropsParent;
  Ref<GameObject> DynamicsParent;

  // Fails the level; for binding to a Timer's OnTimerReach.
  void TimeUp();
  // Edit-time numbering: each node of the first path gets its array position as its index.
  void AssignIndexToNodes();

  void reflect(Reflector& r) override;
  void awake() override;
  void start() override;
  void lateUpdate() override;

 private:
  void refreshTimerLabels();
};

}  // namespace hs
