#pragma once
// A ball of `radius` around `center`, in the object's local space. Under non-uniform scale it
// stays round, sized by the largest axis.

#include "engine/physics/collider.h"

namespace hs {

class SphereCollider final : public Collider {
  HS_COMPONENT(SphereCollider)
 public:
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);
  float radius() const { return radius_; }
  void setRadius(float radius);

  void reflect(Reflector& r) override;

 protected:
  std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) override;
  Vec3 localCenter() const override { return center_; }

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace hs
