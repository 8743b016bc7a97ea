#pragma once
// The player car's respawn point and wrong-way reference, and the revive offer a "Revive"
// volume opens. This first version holds what the track nodes and the contact volumes write;
// the wrong-way check and the rewarded revive build on it.

#include "engine/core/class_instance.h"
#include "engine/core/component.h"

namespace hs {

class WrongTurnAlert : public Component {
  HS_COMPONENT(WrongTurnAlert)
 public:
  // The cached alert; looked up among the live components when none is cached.
  static WrongTurnAlert* instance(World& world) { return ClassInstance<WrongTurnAlert>::getOrFind(world); }

  Ref<GameObject> PointForRespawn;   // where the car is put back
  Ref<GameObject> PointForWrongway;  // its forward is the right direction of travel
  bool once = false;                 // a revive is in progress

  // Releases the held controls and, unless a revive is already in progress, halts play and
  // opens the revive offer.
  void RespawnCar();
  // The revive a watched video paid for: closes the offer, resumes play and puts the car back
  // on its respawn point at rest, for the respawn's time penalty.
  void ReviveViaRewarded();

  void start() override;
};

}  // namespace hs
