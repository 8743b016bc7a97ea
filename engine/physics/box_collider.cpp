#include "engine/physics/box_collider.h"

#include "engine/content/reflect.h"
#include "engine/physics/bullet_convert.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace hs {

HS_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::setSize(Vec3 size) {
  size_ = size;
  shapeChanged();
}

void BoxCollider::reflect(Reflector& r) {
  CenteredCollider::reflect(r);
  r.field("size", size_, Range::nonNegative(kMaxContentDistance));
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(Vec3 scale) {
  Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(1e-4f));
  auto box = std::make_unique<btBoxShape>(toBullet(half));
  // Bullet keeps its margin inside the box; a thin box needs a thinner one.
  float thinnest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min(box->getMargin(), 0.5f * thinnest));
  return box;
}

}  // namespace hs
