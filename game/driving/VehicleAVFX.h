#pragma once
// The car's sound and visual effects as driving calls them. This first version records the
// requests; the sounds, particles and skid marks attach to the same calls.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hs {

class VehicleAVFX : public Component {
  HS_COMPONENT(VehicleAVFX)
 public:
  Color brakeColor{1.0f, 0.1f, 0.1f, 1.0f};
  Color NoBrakeColor{0.35f, 0.05f, 0.05f, 1.0f};
  Color BrakeLight = NoBrakeColor;  // the brake-light material's colour
  bool driftSoundOn = false;
  bool tireBurnoutOn = false;
  int nosEffectLevel = 0;           // 0 off, 1 nitro, 2 stacked nitro
  int landings = 0;

  void PlayLandingEffect() { ++landings; }
  void InAirSounds() {}
  void ToggleDriftSound(bool on) { driftSoundOn = on; }
  void ToggleTireBurnoutEffect(bool on) { tireBurnoutOn = on; }
  void EnableNOSEffect() { nosEffectLevel = 1; }
  void Enable_Doule_NOSEffect() { nosEffectLevel = 2; }
  void DisableNOSEffect() { nosEffectLevel = 0; }

  void reflect(Reflector& r) override;
};

}  // namespace hs
