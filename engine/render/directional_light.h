#pragma once
// The sun: light along its object's forward, with the ambient light that fills the shade:
// ambientColor from the sky above, groundColor bounced up from below, blended by which way a
// surface faces. The first enabled one lights the scene and casts the shadows; with none,
// everything shows in full ambient light, as its own colour.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hs {

class DirectionalLight : public Component {
  HS_COMPONENT(DirectionalLight)
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
  Color ambientColor{0.35f, 0.38f, 0.45f, 1.0f};  // on surfaces facing up
  Color groundColor{0.3f, 0.29f, 0.27f, 1.0f};    // on surfaces facing down
  bool shadows = true;                             // at the quality levels that draw them

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace hs
