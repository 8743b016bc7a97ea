#pragma once
// A scene's physics layer settings: pairs of layers whose colliders pass through each other
// (contacts and triggers), applied to the world while the component is active. Content:
//   {"type": "LayerCollisions", "ignore": [{"a": 9, "b": 9}]}

#include "engine/core/component.h"

#include <vector>

namespace hs {

struct LayerPair {
  int a = 0;  // layer, 0 to 31
  int b = 0;
  void reflect(Reflector& r);
};

class LayerCollisions : public Component {
  HS_COMPONENT(LayerCollisions)
 public:
  std::vector<LayerPair> ignore;

  void reflect(Reflector& r) override;
  void onEnable() override;   // the pairs stop colliding
  void onDisable() override;  // and collide again
};

}  // namespace hs
