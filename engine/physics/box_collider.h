#pragma once
// A box of edge lengths `size` around `center`, both in the object's local space.

#include "engine/physics/centered_collider.h"

namespace hs {

class BoxCollider final : public CenteredCollider {
  HS_COMPONENT(BoxCollider)
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);

  void reflect(Reflector& r) override;

 protected:
  std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) override;

 private:
  Vec3 size_{1.0f};
};

}  // namespace hs
