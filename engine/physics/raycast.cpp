// Ray casts of the PhysicsWorld.

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_object.h"
#include "engine/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace hs {

namespace {

// Collects the hits a ray may see: solid colliders whose own layer is in the mask. A
// compound is filtered child by child, since its colliders can sit on different layers.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(Vec3 from, Vec3 to, std::uint32_t mask, bool keepAll)
      : from_(from), to_(to), mask_(mask), keepAll_(keepAll) {
    // Bullet's default ray test against convex shapes is a sub-simplex cast whose error grows
    // with the shape: on a long ground box it reports hits tens of centimetres above the top.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return !isTrigger(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = colliderAt(*r.m_collisionObject, child);
    if (!c || !(layerBit(c->gameObject().layer()) & mask_)) return m_closestHitFraction;
    if (!keepAll_ && nearest && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit{from_ + (to_ - from_) * r.m_hitFraction, glm::normalize(toVec3(normal)),
                   r.m_hitFraction * glm::length(to_ - from_), c, c->attachedRigidBody()};
    if (keepAll_) {
      all.push_back(hit);
      return m_closestHitFraction;
    }
    nearest = hit;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  std::optional<RaycastHit> nearest;  // when keeping the nearest only
  std::vector<RaycastHit> all;        // when keeping all

 private:
  Vec3 from_, to_;
  std::uint32_t mask_;
  bool keepAll_;
};

// Where a ray ends; none when there is no ray to cast.
std::optional<Vec3> rayEnd(Vec3 origin, Vec3 direction, float maxDistance) {
  if (glm::dot(direction, direction) == 0.0f || !(maxDistance > 0.0f)) return std::nullopt;
  return origin + glm::normalize(direction) * std::min(maxDistance, kMaxRayDistance);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask) const {
  std::optional<Vec3> end = rayEnd(origin, direction, maxDistance);
  if (!end) return std::nullopt;
  RayCollector collector(origin, *end, layerMask, false);
  dynamics_->rayTest(toBullet(origin), toBullet(*end), collector);
  return collector.nearest;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask) const {
  std::optional<Vec3> end = rayEnd(origin, direction, maxDistance);
  if (!end) return {};
  RayCollector collector(origin, *end, layerMask, true);
  dynamics_->rayTest(toBullet(origin), toBullet(*end), collector);
  std::vector<RaycastHit>& hits = collector.all;
  // A mesh reports each triangle it is crossed at; a collider counts once, at its nearest.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->instanceId() < b.collider->instanceId();
  });
  std::vector<RaycastHit> nearest;
  for (const RaycastHit& h : hits)
    if (std::none_of(nearest.begin(), nearest.end(), [&](const RaycastHit& n) { return n.collider == h.collider; }))
      nearest.push_back(h);
  return nearest;
}

}  // namespace hs
