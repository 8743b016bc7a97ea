#pragma once
// What a prop or a coin sounds like when the player's car hits it. This first version holds
// the clip the car plays; the physical props and breakables build on it.

#include "engine/core/component.h"

#include <string>

namespace hs {

class HitObject : public Component {
  HS_COMPONENT(HitObject)
 public:
  std::string Hit_SFX;  // content path of the hit sound

  void reflect(Reflector& r) override;
};

}  // namespace hs
