#pragma once
// Turns its object about the vertical axis as a finger (or the held mouse) swipes sideways.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hs {

class SwipeRotate : public Component {
  HS_COMPONENT(SwipeRotate)
 public:
  float rotateSpeedModifier = 0.1f;        // degrees per pixel of swipe
  Quat rotationY{1.0f, 0.0f, 0.0f, 0.0f};  // this frame's turn

  void reflect(Reflector& r) override;
  void update() override;
};

}  // namespace hs
