/*
 * Turns a stored radius and the object's scale into a Bullet sphere, calling shapeChanged()
 * whenever the radius is set.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/content/reflect.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace hs {

HS_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void SphereCollider::reflect(Reflector& r) {
  CenteredCollider::reflect(r);
  r.field("radius", radius_, Range::nonNegative(kMaxContentDistance));
}

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(Vec3 scale) {
  Vec3 s = glm::abs(scale);
  // Radius 0.5 under scale (1, -3, 2) gives 1.5; a zero radius or scale still gives 1e-4.
  return std::make_unique<btSphereShape>(std::max(radius_ * std::max({s.x, s.y, s.z}), 1e-4f));
}

}  // namespace hs
