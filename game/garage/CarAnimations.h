#pragma once
// An openable part of a garage car (a door, the bonnet, the boot): a tap swings it open to
// its angles and back over a second. It is closed whenever it becomes active.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace vantor::garage {

class CarAnimations : public hs::Component {
  HS_COMPONENT(CarAnimations)
 public:
  hs::Vec3 req_angleAmount{0.0f};  // local Euler angles of the open part, degrees
  bool isOpen = false;
  // Where a tap counts as on this part: a sphere about this point (local to the part, metres).
  hs::Vec3 tapCentre{0.0f};
  float tapRadius = 0.5f;

  void reflect(hs::Reflector& r) override;
  void onEnable() override;

  void AnimatePart();  // open if closed, close if open
  void ClosePart();

 private:
  void swingTo(hs::Vec3 angles);
};

}  // namespace vantor::garage
