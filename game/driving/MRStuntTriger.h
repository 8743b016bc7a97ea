#pragma once
// A MegaRamp ramp: its stunt runs in slow motion, seen from a fixed camera mount beside the
// ramp that keeps the car in view for the rest of the level.

#include "game/driving/StuntTrigger.h"

namespace hs {

class MRStuntTriger : public StuntTrigger {
  HS_COMPONENT(MRStuntTriger)
 public:
  Ref<GameObject> CameraTransform;  // the camera mount
  bool anim = false;                // the ramp camera is active

  void OnStuntTrigger() override;

  void reflect(Reflector& r) override;
  void update() override;
};

}  // namespace hs
