#pragma once
// Marks a swinging hammer obstacle and names the part that swings, for the level's tools and
// for routes that want to find it; it does nothing by itself.

#include "engine/core/component.h"

namespace hs {

class HammerDynamic : public Component {
  HS_COMPONENT(HammerDynamic)
 public:
  Ref<GameObject> objTransForm;  // the swinging part

  void reflect(Reflector& r) override;
};

}  // namespace hs
