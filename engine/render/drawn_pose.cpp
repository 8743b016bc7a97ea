#include "engine/render/drawn_pose.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace hs {

// A world without physics has nothing drawn off its Transform; asking must not make it one.
DrawnShifts drawnShifts(World& world) {
  return world.hasSystem<PhysicsWorld>() ? world.system<PhysicsWorld>().drawnShifts() : DrawnShifts();
}

Pose drawnPose(const Transform& t) {
  World& world = t.gameObject().world();
  if (const PhysicsWorld* physics = world.findSystem<PhysicsWorld>()) return physics->drawnPose(t);
  return {t.position(), t.rotation()};
}

}  // namespace hs
