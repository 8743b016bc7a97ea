#include "game/props/TargetBoardBreakable.h"

#include "engine/audio/audio_source.h"
#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace hs {

HS_REGISTER_COMPONENT(TargetBoardBreakable);

void TargetBoardBreakable::reflect(Reflector& r) {
  r.field("allRigidBodies", allRigidBodies);
  r.field("BreakSound", BreakSound);
}

void TargetBoardBreakable::onTriggerEnter(Collider& other) { OnHit(other.gameObject()); }

void TargetBoardBreakable::OnHit(GameObject& obj) {
  if (!obj.compareTag("Player")) return;
  for (auto& piece : allRigidBodies)
    if (piece) piece->setKinematic(false);
  if (BreakSound) BreakSound->play();
}

}  // namespace hs
