#include "game/driving/NitroScript.h"

#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "game/gameplay/GameManager.h"

namespace hs {

HS_REGISTER_COMPONENT(NitroScript);

void NitroScript::onTriggerStay(Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  GameManager* gm = GameManager::Instance(world());
  if (!gm || gm->Nitrous >= 1.0f) return;
  // May pass 1 by less than a step's worth: the car clamps the tank at its next step.
  gm->Nitrous += 0.02f;
  if (!entered) {
    gm->NitrousCollected += 1.0f;
    entered = true;
  }
}

}  // namespace hs
