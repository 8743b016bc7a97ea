#pragma once
// Bullet's world with the passes of each step that walk every collision object limited to
// those that can move. A level holds hundreds of static pieces and a dozen bodies; the
// stock passes look at every piece each step to find the few that are awake or kinematic.
// What they do to the objects they find, and in which order, is unchanged.
//
// An object's static and kinematic flags are read when it joins: to change them, take it out
// and add it again (PhysicsWorld does, and Bullet needs it for the pair filter anyway).

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace hs {

class LeanDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void removeRigidBody(btRigidBody* body) override;
  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;

 private:
  // Every object but the static colliders, which never wake: bodies (kinematic ones carry
  // the static flag too) and the triggers that ride them.
  std::vector<btCollisionObject*> movable_;
};

}  // namespace hs
