#pragma once
// The sun: light along its object's forward, with the ambient light that fills the shade.
// The first enabled one lights the scene; with none, everything shows in full ambient light,
// as its own colour.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hs {

class DirectionalLight : public Component {
  HS_COMPONENT(DirectionalLight)
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
  Color ambientColor{0.35f, 0.38f, 0.45f, 1.0f};

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace hs
