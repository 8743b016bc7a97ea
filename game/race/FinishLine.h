#pragma once
// The finish area's shot: once activated it shows its particles and, for half a second,
// turns its camera to follow the player's car; after that the camera stays where it points.

#include "engine/core/component.h"

namespace hs {

class FinishLine : public Component {
  HS_COMPONENT(FinishLine)
 public:
  Ref<GameObject> playerCar;
  Ref<GameObject> Particles;
  Ref<GameObject> Cam;
  float time = 0.0f;  // since the first activation; never reset

  void reflect(Reflector& r) override;
  void onEnable() override;
  void update() override;
};

}  // namespace hs
