#pragma once
// A box of edge lengths `size` around `center`, both in the object's local space.

#include "engine/physics/collider.h"

namespace hs {

class BoxCollider final : public Collider {
  HS_COMPONENT(BoxCollider)
 public:
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);

  void reflect(Reflector& r) override;

 protected:
  std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) override;
  Vec3 localCenter() const override { return center_; }

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

}  // namespace hs
