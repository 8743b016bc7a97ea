#pragma once
// The gameplay HUD. This first version carries what driving calls; the panels, labels and
// the end-of-level flow join it with the level.

#include "engine/core/component.h"

namespace hs {

class GP_UIManager : public Component {
  HS_COMPONENT(GP_UIManager)
 public:
  bool engineStarted = false;  // the first accelerate press of the level happened

  // The first accelerate press: unmutes the engine (sound and start smoke come with the effects).
  void StartAccelerating();
};

}  // namespace hs
