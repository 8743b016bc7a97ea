/*
 * A capsule's radius, height and axis become a Bullet shape here. The setters store a value and
 * call shapeChanged(), and buildShape() turns the three into scaled dimensions.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/content/reflect.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <array>

namespace hs {

HS_REGISTER_COMPONENT(CapsuleCollider);

std::span<const std::string_view> enumNames(Axis) {
  // Static, because the returned span points into it; the names stand in Axis order.
  static constexpr std::array<std::string_view, 3> names{"X", "Y", "Z"};
  return names;
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
  direction_ = axis;
  shapeChanged();
}

void CapsuleCollider::reflect(Reflector& r) {
  CenteredCollider::reflect(r);
  r.field("radius", radius_, Range::nonNegative(kMaxContentDistance));
  r.field("height", height_, Range::nonNegative(kMaxContentDistance));
  r.field("direction", direction_);
}

// With radius 0.5, height 2, direction Y and scale (1, 2, 3), the cross axes give 3, so the radius
// is 1.5 and the straight part 2 * 2 - 3 = 1. A height under two radii leaves no straight part: a
// sphere.
std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(Vec3 scale) {
  int along = int(direction_);
  Vec3 s = glm::abs(scale);
  float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
  float radius = std::max(radius_ * across, 1e-4f);
  // Bullet measures only the straight part between the caps.
  float straight = std::max(height_ * s[along] - 2.0f * radius, 0.0f);
  switch (direction_) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case Axis::Y: return std::make_unique<btCapsuleShape>(radius, straight);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, straight);
  }
  return nullptr;
}

}  // namespace hs
