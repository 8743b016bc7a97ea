#pragma once
// Switches its object off a set time after each time it is switched on: smoke puffs, banners
// and markers that should not linger.

#include "engine/core/component.h"

namespace hs {

class DisableAfter : public Component {
  HS_COMPONENT(DisableAfter)
 public:
  float Time = 1.0f;  // seconds of game time the object stays on

  void reflect(Reflector& r) override;
  void onEnable() override;
  void Disable();
};

}  // namespace hs
