#include "game/garage/CarAnimations.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace vantor::garage {

HS_REGISTER_COMPONENT(CarAnimations);

void CarAnimations::reflect(hs::Reflector& r) {
  r.field("req_angleAmount", req_angleAmount);
  r.field("tapCentre", tapCentre);
  r.field("tapRadius", tapRadius);
}

void CarAnimations::onEnable() { ClosePart(); }

// A new swing replaces one still under way, so quick taps never fight over the part.
void CarAnimations::swingTo(hs::Vec3 angles) {
  auto& tweens = world().system<hs::TweenSystem>();
  tweens.killTweensOf(transform());
  tweens.localRotateTo(transform(), angles, 1.0f, hs::RotateMode::Fast);
}

void CarAnimations::ClosePart() {
  isOpen = false;
  swingTo(hs::Vec3(0.0f));
}

void CarAnimations::AnimatePart() {
  isOpen = !isOpen;
  swingTo(isOpen ? req_angleAmount : hs::Vec3(0.0f));
}

}  // namespace vantor::garage
