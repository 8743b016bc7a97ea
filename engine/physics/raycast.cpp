// Ray casts of the PhysicsWorld.

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace hs {

namespace {

// Collects the hits a ray may see: solid colliders whose own layer is in the mask. A
// compound is filtered child by child, since its colliders can sit on different layers.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  // `boxes` is the world's list kept for its capacity; it is cleared here.
  RayCollector(Vec3 from, Vec3 to, std::uint32_t mask, bool keepAll, std::vector<const btCollisionObject*>& boxes)
      : boxes_(boxes), from_(from), to_(to), mask_(mask), keepAll_(keepAll) {
    boxes_.clear();
  }

  // One candidate met by a walk; what it may hide is tested here or, for lone boxes, in
  // castBoxes(). Bullet's ray test against convex shapes is an iterative cast whose error grows
  // with the shape: on a long ground box it reports hits tens of centimetres above the top.
  // Lone boxes, the usual ground and ramp pieces, are set aside and hit exactly.
  void offer(const btCollisionObject& object) {
    if (m_closestHitFraction == btScalar(0)) return;  // nothing can be nearer
    // Skipped before Bullet's exact test, which on a car's compound is a costly convex cast.
    if (isTrigger(object) || !(colliderLayers(object) & mask_)) return;
    if (object.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      boxes_.push_back(&object);
      return;
    }
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), toBullet(from_)),
                                    btTransform(btQuaternion::getIdentity(), toBullet(to_)),
                                    const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                    object.getWorldTransform(), *this);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return consider(*r.m_collisionObject, child, r.m_hitFraction, normal);
  }

  void castBoxes() {
    for (const btCollisionObject* object : boxes_) {
      auto* box = static_cast<const btBoxShape*>(object->getCollisionShape());
      const btTransform& pose = object->getWorldTransform();
      btTransform toLocal = pose.inverse();
      btVector3 half = box->getHalfExtentsWithMargin();
      btScalar fraction = keepAll_ ? btScalar(1) : m_closestHitFraction;
      btVector3 normal;
      // From inside, btRayAabb reports a hit at the origin with no normal; like every other
      // shape, a box is not hit by a ray that starts within it.
      if (btRayAabb(toLocal(toBullet(from_)), toLocal(toBullet(to_)), -half, half, fraction, normal) &&
          !normal.fuzzyZero())
        consider(*object, -1, fraction, pose.getBasis() * -normal);  // btRayAabb's normal points inwards
    }
  }

  std::optional<RaycastHit> nearest;  // when keeping the nearest only
  std::vector<RaycastHit> all;        // when keeping all

 private:
  btScalar consider(const btCollisionObject& object, int child, btScalar fraction, const btVector3& worldNormal) {
    Collider* c = colliderAt(object, child);
    if (!c || !(layerBit(c->gameObject().layer()) & mask_)) return m_closestHitFraction;
    if (!keepAll_ && nearest && fraction >= m_closestHitFraction) return m_closestHitFraction;
    RaycastHit hit{from_ + (to_ - from_) * fraction, glm::normalize(toVec3(worldNormal)),
                   fraction * glm::length(to_ - from_), c, c->attachedRigidBody()};
    if (keepAll_) {
      all.push_back(hit);
      return m_closestHitFraction;
    }
    nearest = hit;
    m_closestHitFraction = fraction;
    return fraction;
  }

  std::vector<const btCollisionObject*>& boxes_;  // offered, hit in castBoxes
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

// Bodies are few and move every step, so each is tested by its box against the ray's box (a
// car's own ground ray starts inside its box; the mask turns it away at once); the static
// colliders, hundreds that stay put, come from their own grid.
const std::vector<const btCollisionObject*>& PhysicsWorld::rayCandidates(Vec3 from, Vec3 to) const {
  const btVector3 start = toBullet(from), end = toBullet(to);
  btVector3 rayLow = start, rayHigh = start;
  rayLow.setMin(end);
  rayHigh.setMax(end);
  rayCandidates_.clear();
  for (const RigidBody* b : bodies_) {
    const btBroadphaseProxy* proxy = b->body_->getBroadphaseHandle();
    if (proxy && TestAabbAgainstAabb2(rayLow, rayHigh, proxy->m_aabbMin, proxy->m_aabbMax))
      rayCandidates_.push_back(b->body_.get());
  }
  staticRays_.cross(from, to, rayCandidates_);
  return rayCandidates_;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask) const {
  std::optional<Vec3> end = rayEnd(origin, direction, maxDistance);
  if (!end) return std::nullopt;
  RayCollector collector(origin, *end, layerMask, false, rayBoxes_);
  for (const btCollisionObject* object : rayCandidates(origin, *end)) collector.offer(*object);
  collector.castBoxes();
  return collector.nearest;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask) const {
  std::optional<Vec3> end = rayEnd(origin, direction, maxDistance);
  if (!end) return {};
  RayCollector collector(origin, *end, layerMask, true, rayBoxes_);
  for (const btCollisionObject* object : rayCandidates(origin, *end)) collector.offer(*object);
  collector.castBoxes();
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
