/*
 * Enables an Animator when an object tagged Player enters, then deactivates the helicopter through
 * a delayed callback.
 */
#include "game/cameras/HeliAnimationPlay.h"

#include "engine/anim/animator.h"
#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace hs {

HS_REGISTER_COMPONENT(HeliAnimationPlay);

void HeliAnimationPlay::reflect(Reflector& r) { r.field("Heli", Heli); }

void HeliAnimationPlay::onTriggerEnter(Collider& other) {
  if (!Heli || !other.gameObject().compareTag("Player")) return;
  if (auto* flight = Heli->getComponent<Animator>()) flight->setEnabled(true);
  // The callback keeps its own reference and tests it again, because the helicopter may be gone by
  // then.
  Ref<GameObject> heli = Heli;
  invoke("HideHeli", kFlightSeconds, [heli] {
    if (heli) heli->setActive(false);
  });
}

}  // namespace hs
