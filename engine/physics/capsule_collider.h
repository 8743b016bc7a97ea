#pragma once
// A capsule around `center` along one local axis: `height` end to end, caps included, and
// `radius` round. Under non-uniform scale the radius follows the larger cross axis.

#include "engine/physics/centered_collider.h"

#include <span>
#include <string_view>

namespace hs {

enum class Axis { X, Y, Z };
std::span<const std::string_view> enumNames(Axis);

class CapsuleCollider final : public CenteredCollider {
  HS_COMPONENT(CapsuleCollider)
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  Axis direction() const { return direction_; }
  void setDirection(Axis axis);

  void reflect(Reflector& r) override;

 protected:
  std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace hs
