#pragma once
// A water surface: a rippling, sliding material on machines that can afford it and a plain
// one on Low. The renderer stays off until the choice is made, so no frame shows the wrong one.
//
// The materials' tiling is read per metre of surface: a pool scaled to 400 m repeats its
// ripples 400 times, not once stretched across it.

#include "engine/core/component.h"

namespace hs {

class Material;

class Water : public Component {
  HS_COMPONENT(Water)
 public:
  Ref<Material> LowQualityMaterial;
  Ref<Material> HighQualityMaterial;

  void reflect(Reflector& r) override;
  void start() override;
};

}  // namespace hs
