#include "engine/render/drawn_pose.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace hs {

// A world without physics has nothing drawn off its Transform; asking must not make it one.
Pose drawnPose(const Transform& t) {
  World& world = t.gameObject().world();
  if (world.hasSystem<PhysicsWorld>()) return world.system<PhysicsWorld>().drawnPose(t);
  return {t.position(), t.rotation()};
}

Mat4 drawnMatrix(const Transform& t) {
  World& world = t.gameObject().world();
  if (world.hasSystem<PhysicsWorld>()) return world.system<PhysicsWorld>().drawnMatrix(t);
  return t.localToWorldMatrix();
}

}  // namespace hs
