#pragma once
// A nitro zone: while the player's car stays inside, the shared nitro tank refills by 0.02
// each physics step. Each zone counts once towards the nitro pick-ups.

#include "engine/core/component.h"

namespace hs {

class NitroScript : public Component {
  HS_COMPONENT(NitroScript)
 public:
  bool entered = false;  // counted towards GameManager::NitrousCollected

  void onTriggerStay(Collider& other) override;
};

}  // namespace hs
