#pragma once
// The primitive colliders (box, sphere, capsule) sit around a `center` in the object's local
// space; this is their common part.

#include "engine/physics/collider.h"

namespace hs {

class CenteredCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);

  void reflect(Reflector& r) override;

 protected:
  Vec3 localCenter() const override { return center_; }

 private:
  Vec3 center_{0.0f};
};

}  // namespace hs
