/*
 * Frees a group of bodies when an object tagged Player enters and retires them after it leaves.
 * Entry acts at once through setKinematic(); exit starts PhysicsDisabler(), which waits, freezes
 * and deactivates the bodies in list order, waits again and switches the area off.
 */
#include "game/props/PhysicalObjectHandler.h"

#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace hs {

HS_REGISTER_COMPONENT(PhysicalObjectHandler);

void PhysicalObjectHandler::reflect(Reflector& r) {
  r.field("AreaCollider", AreaCollider);
  r.field("RigidBodies", RigidBodies);
  r.field("Time", Time, Range::nonNegative(3600));
}

void PhysicalObjectHandler::setKinematic(bool on) {
  for (auto& body : RigidBodies)
    if (body) body->setKinematic(on);
}

void PhysicalObjectHandler::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Player")) setKinematic(false);
}

void PhysicalObjectHandler::onTriggerExit(Collider& other) {
  if (other.gameObject().compareTag("Player")) startSequence(PhysicsDisabler());
}

Sequence PhysicalObjectHandler::PhysicsDisabler() {
  co_await wait::seconds(Time);
  // One a frame: a whole group switching at once would cost one long physics step.
  for (std::size_t i = 0; i < RigidBodies.size(); ++i) {
    // The first body needs no extra wait, so ten entries spread over nine further frames; an empty
    // reference still uses up its frame.
    if (i > 0) co_await wait::nextFrame();
    RigidBody* body = RigidBodies[i].get();
    if (!body) continue;
    body->setKinematic(true);
    for (Collider* c : body->gameObject().getComponents<Collider>()) c->setEnabled(false);
    body->gameObject().setActive(false);
  }
  co_await wait::seconds(Time);
  if (AreaCollider) AreaCollider->setActive(false);
}

}  // namespace hs
