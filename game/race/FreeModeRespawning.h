#pragma once
// The free mode's respawn: puts the player's car back on a fixed point behind the same fade
// as a race respawn, with no clock to add time to. Bound to a button or a volume in content.

#include "engine/core/component.h"

namespace hs {

class FreeModeRespawning : public Component {
  HS_COMPONENT(FreeModeRespawning)
 public:
  Ref<GameObject> wrongway;         // an alert, hidden by the respawn
  Ref<GameObject> PointForRespawn;
  bool isWrongWay = false;
  float waitTime = 0.0f;

  void RespawnCar();

  void reflect(Reflector& r) override;

 private:
  SequenceHandle respawn_;
};

}  // namespace hs
