#include "engine/physics/lean_dynamics_world.h"

#include <algorithm>
#include <cstring>

namespace hs {

namespace {
bool canMove(const btCollisionObject& object) {
  return !object.isStaticObject() || object.isKinematicObject();
}

// Bit for bit: a pose that merely compares equal (0 against -0) may give other bits out. The
// unused fourth lanes take part too; a copy carries them, so a pose left alone still matches.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Compound shapes change in place as colliders come and go; other shapes are replaced.
int revisionOf(const btCollisionShape& shape) {
  return shape.isCompound() ? static_cast<const btCompoundShape&>(shape).getUpdateRevision() : 0;
}
}  // namespace

void LeanDynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  if (!canMove(*object)) return;
  movable_.push_back(object);
  if (freeSlots_.empty()) {
    freeSlots_.push_back(int(kept_.size()));
    kept_.emplace_back();
  }
  object->setUserIndex2(freeSlots_.back());
  freeSlots_.pop_back();
  keptFor(*object) = {};
}

void LeanDynamicsWorld::removeCollisionObject(btCollisionObject* object) {
  forget(object);
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

// Bullet's own removal of a body bypasses removeCollisionObject.
void LeanDynamicsWorld::removeRigidBody(btRigidBody* body) {
  forget(body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void LeanDynamicsWorld::forget(btCollisionObject* object) {
  auto at = std::find(movable_.begin(), movable_.end(), object);
  if (at == movable_.end()) return;
  movable_.erase(at);
  freeSlots_.push_back(object->getUserIndex2());
  object->setUserIndex2(-1);
}

// In the world's own order, as the stock pass goes: the order boxes are updated in is the
// order new pairs are found in, and that order reaches the solver.
void LeanDynamicsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  auto byWorldOrder = [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  };
  if (!std::is_sorted(movable_.begin(), movable_.end(), byWorldOrder))
    std::sort(movable_.begin(), movable_.end(), byWorldOrder);
  for (btCollisionObject* object : movable_)
    if (object->isActive()) updateAabb(*object, keptFor(*object).box);
}

// The broad phase is still told the box every step, as the stock pass does, so what it does
// with a box that did not move (which pairs it keeps, where the box sits in its trees) stays
// the same; only working the box out from the shape is saved.
void LeanDynamicsWorld::updateAabb(btCollisionObject& object, KeptBox& box) {
  const btCollisionShape& shape = *object.getCollisionShape();
  if (box.known && &shape == box.shape && revisionOf(shape) == box.shapeRevision &&
      sameBits(object.getWorldTransform(), box.pose)) {
    getBroadphase()->setAabb(object.getBroadphaseHandle(), box.min, box.max, m_dispatcher1);
    return;
  }
  updateSingleAabb(&object);
  // A dynamic body's box may also cover where it is going; one too large to simulate is
  // switched off instead of placed. Neither is kept.
  box.known = object.isStaticOrKinematicObject() && object.getActivationState() != DISABLE_SIMULATION;
  if (!box.known) return;
  box.pose = object.getWorldTransform();
  box.shape = &shape;
  box.shapeRevision = revisionOf(shape);
  box.min = object.getBroadphaseHandle()->m_aabbMin;
  box.max = object.getBroadphaseHandle()->m_aabbMax;
}

void LeanDynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* object : movable_) {
    btRigidBody* body = btRigidBody::upcast(object);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      saveKinematicState(*body, keptFor(*body).still, timeStep);
  }
}

// Bullet derives a kinematic body's velocity from its last pose and its current one; when the
// two are the same pose as last step's, the figures are the ones that step left.
void LeanDynamicsWorld::saveKinematicState(btRigidBody& body, StillVelocity& still, btScalar timeStep) {
  const bool stillAgain = still.known && !body.getMotionState() && timeStep == still.timeStep &&
                          sameBits(body.getWorldTransform(), still.pose) &&
                          sameBits(body.getInterpolationWorldTransform(), still.pose) &&
                          sameBits(body.getLinearVelocity(), still.linear) &&
                          sameBits(body.getAngularVelocity(), still.angular) &&
                          sameBits(body.getInterpolationLinearVelocity(), still.linear) &&
                          sameBits(body.getInterpolationAngularVelocity(), still.angular);
  if (stillAgain) return;
  const bool unmoved = !body.getMotionState() && sameBits(body.getWorldTransform(), body.getInterpolationWorldTransform());
  body.saveKinematicState(timeStep);
  still.known = unmoved;
  if (!unmoved) return;
  still.pose = body.getWorldTransform();
  still.timeStep = timeStep;
  still.linear = body.getLinearVelocity();
  still.angular = body.getAngularVelocity();
}

// Without continuous collision the stock pass only resets each body's hit fraction; it also
// works out every body's next pose for the motion test it then skips.
void LeanDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  if (getDispatchInfo().m_useContinuous) {
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    return;
  }
  releasePredictiveContacts();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
}

}  // namespace hs
