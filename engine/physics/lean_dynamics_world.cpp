#include "engine/physics/lean_dynamics_world.h"

#include <algorithm>

namespace hs {

namespace {
bool canMove(const btCollisionObject& object) {
  return !object.isStaticObject() || object.isKinematicObject();
}
}  // namespace

void LeanDynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  if (canMove(*object)) movable_.push_back(object);
}

void LeanDynamicsWorld::removeCollisionObject(btCollisionObject* object) {
  std::erase(movable_, object);
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

// Bullet's own removal of a body bypasses removeCollisionObject.
void LeanDynamicsWorld::removeRigidBody(btRigidBody* body) {
  std::erase(movable_, body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

// In the world's own order, as the stock pass goes: the order boxes are updated in is the
// order new pairs are found in, and that order reaches the solver.
void LeanDynamicsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  std::sort(movable_.begin(), movable_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
  for (btCollisionObject* object : movable_)
    if (object->isActive()) updateSingleAabb(object);
}

void LeanDynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* object : movable_) {
    btRigidBody* body = btRigidBody::upcast(object);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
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
