#pragma once
// The player car's respawn point and wrong-way reference, and the revive offer a "Revive"
// volume opens. This first version holds what the track nodes and the contact volumes write;
// the wrong-way check and the rewarded revive build on it.

#include "engine/core/component.h"

namespace hs {

class WrongTurnAlert : public Component {
  HS_COMPONENT(WrongTurnAlert)
 public:
  Ref<GameObject> PointForRespawn;   // where the car is put back
  Ref<GameObject> PointForWrongway;  // its forward is the right direction of travel
  bool once = false;                 // a revive is in progress

  // Releases the held controls and, unless a revive is already in progress, halts play and
  // opens the revive offer.
  void RespawnCar();

  void start() override;
};

}  // namespace hs
