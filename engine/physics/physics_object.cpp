/*
 * Marks a Bullet object with the kind of component its user pointer holds, and reads that back for
 * contacts, rays and pair filtering. The pointer is untyped, so each cast first checks the tag,
 * and an untagged object gives null, false or 0. Nothing is owned here: the component must stay
 * alive while its object is queried.
 */
#include "engine/physics/physics_object.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace hs {

namespace {
// Bullet starts a user index at -1, so neither value matches an object that was never tagged.
enum Tag { kColliderTag = 1, kBodyTag = 2 };
}  // namespace

void tagAsCollider(btCollisionObject& object, Collider& collider) {
  object.setUserIndex(kColliderTag);
  object.setUserPointer(&collider);
}

void tagAsBody(btCollisionObject& object, RigidBody& body) {
  object.setUserIndex(kBodyTag);
  object.setUserPointer(&body);
}

Collider* colliderAt(const btCollisionObject& object, int child) {
  if (object.getUserIndex() == kColliderTag) return static_cast<Collider*>(object.getUserPointer());
  if (object.getUserIndex() != kBodyTag) return nullptr;
  const auto& members = static_cast<RigidBody*>(object.getUserPointer())->colliders();
  // A triangle-mesh child reports its triangle where the child index would be; alone in its
  // compound, as on a kinematic mesh body, it is still found.
  if (members.size() == 1) return members.front();
  // The index counts in the order of colliders(), which must match the compound's children. With
  // three members, 2 gives the last, while -1 and 3 give null.
  return child >= 0 && child < int(members.size()) ? members[child] : nullptr;
}

RigidBody* bodyOf(const btCollisionObject& object) {
  if (object.getUserIndex() == kBodyTag) return static_cast<RigidBody*>(object.getUserPointer());
  if (object.getUserIndex() == kColliderTag)
    return static_cast<Collider*>(object.getUserPointer())->attachedRigidBody();
  return nullptr;
}

bool isTrigger(const btCollisionObject& object) {
  // A body's own object is never a trigger: PhysicsWorld::attach() gives trigger colliders
  // separate objects.
  return object.getUserIndex() == kColliderTag && static_cast<Collider*>(object.getUserPointer())->isTrigger();
}

int layerOf(const btCollisionObject& object) {
  if (object.getUserIndex() == kBodyTag) return static_cast<RigidBody*>(object.getUserPointer())->gameObject().layer();
  if (object.getUserIndex() == kColliderTag)
    return static_cast<Collider*>(object.getUserPointer())->gameObject().layer();
  return 0;
}

std::uint32_t colliderLayers(const btCollisionObject& object) {
  if (object.getUserIndex() == kColliderTag)
    return layerBit(static_cast<Collider*>(object.getUserPointer())->gameObject().layer());
  if (object.getUserIndex() != kBodyTag) return 0;
  // Unlike layerOf(), this counts each collider's own layer: members on layers 2 and 5 give 4 | 32
  // = 36, whatever the body's layer.
  std::uint32_t layers = 0;
  for (const Collider* c : static_cast<RigidBody*>(object.getUserPointer())->colliders())
    layers |= layerBit(c->gameObject().layer());
  return layers;
}

}  // namespace hs
