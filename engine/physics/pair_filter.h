#pragma once
// Which overlapping objects Bullet goes on to examine: objects on layers that touch, never a
// body and its own triggers, triggers only when at least one side moves with a body, and
// solid pairs only when at least one side is a dynamic body (static and kinematic shapes
// neither push each other nor report contacts).

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace hs {

class PhysicsWorld;

class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& physics) : physics_(physics) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const PhysicsWorld& physics_;
};

}  // namespace hs
