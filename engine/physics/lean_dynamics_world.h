#pragma once
// Bullet's world with the passes of each step that walk every collision object limited to
// those that can move. A level holds hundreds of static pieces and a dozen bodies; the
// stock passes look at every piece each step to find the few that are awake or kinematic.
// What they do to the objects they find, and in which order, is unchanged.
//
// A kinematic object left where it was costs next to nothing: its velocity and its box are
// what the last step worked out from the same pose, so they are kept, not worked out again.
// A level's prop stacks are thousands of such objects, still until something knocks them.
//
// An object's static and kinematic flags are read when it joins: to change them, take it out
// and add it again (PhysicsWorld does, and Bullet needs it for the pair filter anyway). While
// a movable object is in the world its user index 2 is this world's: its slot of kept figures.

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
  // A kinematic body's velocity as Bullet last worked it out with its pose unchanged over
  // the step: the same pose and step give the same figures again.
  struct StillVelocity {
    bool known = false;
    btTransform pose = btTransform::getIdentity();
    btScalar timeStep = 0;
    btVector3 linear{0, 0, 0}, angular{0, 0, 0};
  };
  // A kinematic object's box as its last update gave it to the broad phase.
  struct KeptBox {
    bool known = false;
    btTransform pose = btTransform::getIdentity();
    const btCollisionShape* shape = nullptr;
    int shapeRevision = 0;
    btVector3 min{0, 0, 0}, max{0, 0, 0};
  };
  struct Kept {
    StillVelocity still;
    KeptBox box;
  };

  void saveKinematicState(btRigidBody& body, StillVelocity& still, btScalar timeStep);
  void updateAabb(btCollisionObject& object, KeptBox& box);
  void forget(btCollisionObject* object);
  Kept& keptFor(const btCollisionObject& object) { return kept_[std::size_t(object.getUserIndex2())]; }

  // Every object but the static colliders, which never wake: bodies (kinematic ones carry
  // the static flag too) and the triggers that ride them.
  std::vector<btCollisionObject*> movable_;
  // Apart from movable_, which is sorted and shifted, and reused as objects come and go.
  std::vector<Kept> kept_;
  std::vector<int> freeSlots_;
};

}  // namespace hs
