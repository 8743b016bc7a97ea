/*
 * Enabling switches collision off in the PhysicsWorld for each listed pair of layers, and
 * disabling walks the list again to switch it on. The list is read only at those two moments.
 */
#include "engine/physics/layer_collisions.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace hs {

HS_REGISTER_COMPONENT(LayerCollisions);

void LayerPair::reflect(Reflector& r) {
  r.field("a", a);
  r.field("b", b);
}

void LayerCollisions::reflect(Reflector& r) { r.field("ignore", ignore); }

void LayerCollisions::onEnable() {
  PhysicsWorld& physics = world().system<PhysicsWorld>();
  for (const LayerPair& p : ignore) physics.setLayerCollision(p.a, p.b, false);
}

void LayerCollisions::onDisable() {
  PhysicsWorld& physics = world().system<PhysicsWorld>();
  for (const LayerPair& p : ignore) physics.setLayerCollision(p.a, p.b, true);
}

}  // namespace hs
