/*
 * Ties a collider's life to the PhysicsWorld: enabling adds it, disabling removes it, and
 * destruction releases it if it is still held. A null physics_ means not simulated, and then edits
 * only change fields.
 */
#include "engine/physics/collider.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace hs {

Collider::Collider() = default;

Collider::~Collider() {
  if (physics_) physics_->releaseCollider(*this);
}

// Its pairs change kind, so they end here and begin again as the other kind.
void Collider::setTrigger(bool on) {
  if (isTrigger_ == on) return;
  PhysicsWorld* physics = physics_;
  if (physics) physics->removeCollider(*this);
  // Flipped between the two calls, so removal still sees the old kind and adding sees the new one.
  isTrigger_ = on;
  if (physics) physics->addCollider(*this);
}

void Collider::shapeChanged() {
  if (physics_) physics_->reshape(*this);
}

void Collider::reflect(Reflector& r) { r.field("isTrigger", isTrigger_); }

void Collider::onEnable() { world().system<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() {
  if (physics_) physics_->removeCollider(*this);
}

Pose Collider::shapePose() const {
  return {transform().transformPoint(localCenter()), transform().rotation()};
}

}  // namespace hs
