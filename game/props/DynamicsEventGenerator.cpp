/*
 * Sets a mover going when a collider whose parent carries the car controller enters: it switches
 * the object on, then prepares and starts its route.
 */
#include "game/props/DynamicsEventGenerator.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/driving/CarController_ZR.h"
#include "game/props/DynamicBehaviour.h"

namespace hs {

HS_REGISTER_COMPONENT(DynamicsEventGenerator);

void DynamicsEventGenerator::reflect(Reflector& r) {
  r.field("behaviour", behaviour);
  r.field("dynamicRef", dynamicRef);
}

void DynamicsEventGenerator::onTriggerEnter(Collider& other) {
  GameObject* parent = other.gameObject().parent();
  if (!parent || !parent->getComponent<CarController_ZR>()) return;
  if (dynamicRef) dynamicRef->setActive(true);
  if (!behaviour) return;
  // Setup() fills the waypoint lists, so it runs before the tween starts.
  behaviour->Setup();
  behaviour->DODynamicBehaviour();
}

}  // namespace hs
