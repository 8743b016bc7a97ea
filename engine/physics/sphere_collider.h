#pragma once
// A ball of `radius` around `center`, in the object's local space. Under non-uniform scale it
// stays round, sized by the largest axis.

#include "engine/physics/centered_collider.h"

namespace hs {

class SphereCollider final : public CenteredCollider {
  HS_COMPONENT(SphereCollider)
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);

  void reflect(Reflector& r) override;

 protected:
  std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace hs
