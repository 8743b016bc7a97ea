/*
 * Finds the components behind both proxies through their tags and refuses by layer, then by shared
 * body. Triggers are settled before solids because for them a kinematic body is enough.
 */
#include "engine/physics/pair_filter.h"

#include "engine/physics/physics_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace hs {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const auto& objectA = *static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto& objectB = *static_cast<const btCollisionObject*>(b->m_clientObject);
  if (!physics_.layersCollide(layerOf(objectA), layerOf(objectB))) return false;
  RigidBody* bodyA = bodyOf(objectA);
  RigidBody* bodyB = bodyOf(objectB);
  // Two static colliders both give null, which must not count as sharing a body.
  if (bodyA && bodyA == bodyB) return false;
  if (isTrigger(objectA) || isTrigger(objectB)) return bodyA || bodyB;
  auto dynamic = [](const RigidBody* body) { return body && !body->isKinematic(); };
  return dynamic(bodyA) || dynamic(bodyB);
}

}  // namespace hs
