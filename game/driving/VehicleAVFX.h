#pragma once
// The car's sound and visual effects as driving calls them. This first version records the
// requests and plays the wall spark; the sounds, particles and skid marks attach to the same
// calls.

#include "engine/core/component.h"
#include "engine/math/math.h"

#include <string>

namespace hs {

class ParticleSystem;

class VehicleAVFX : public Component {
  HS_COMPONENT(VehicleAVFX)
 public:
  Color brakeColor{1.0f, 0.1f, 0.1f, 1.0f};
  Color NoBrakeColor{0.35f, 0.05f, 0.05f, 1.0f};
  Color BrakeLight = NoBrakeColor;  // the brake-light material's colour
  Ref<ParticleSystem> Spark;        // wall sparks, moved to each hard contact
  bool driftSoundOn = false;
  bool tireBurnoutOn = false;
  bool engineSoundOn = true;
  int nosEffectLevel = 0;           // 0 off, 1 nitro, 2 stacked nitro
  int landings = 0;
  int largeHits = 0;
  std::string lastSmallHitClip;

  void PlayLandingEffect() { ++landings; }
  void InAirSounds() {}
  void ToggleDriftSound(bool on) { driftSoundOn = on; }
  void ToggleTireBurnoutEffect(bool on) { tireBurnoutOn = on; }
  void ToggleEngineSound(bool on) { engineSoundOn = on; }
  void EnableNOSEffect() { nosEffectLevel = 1; }
  void Enable_Doule_NOSEffect() { nosEffectLevel = 2; }
  void DisableNOSEffect() { nosEffectLevel = 0; }
  void PlaySmallHitSound(const std::string& clip) { lastSmallHitClip = clip; }
  void PlayLargeHitSound() { ++largeHits; }

  void reflect(Reflector& r) override;
};

}  // namespace hs
