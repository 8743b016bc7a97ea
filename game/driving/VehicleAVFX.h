#pragma once
// The player car's sounds and visual effects, played on the driving code's requests: the
// engine loop whose pitch follows a gear model, gear-change, skid, boost and hit sounds, the
// nitro flames (single and stacked), the landing burst, the start smoke, the wall spark and
// the brake lights. At Low quality every visual effect stays off while the sounds still play.

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/math/math.h"

#include <span>
#include <string>

namespace hs {

class AudioManager_GP;
class AudioSource;
class CarController_ZR;
class MeshRenderer;
class ParticleSystem;

// Where the engine sits in its gears: the gear index into the car's thresholds and the pitch
// that goes with the speed in that gear. One upshift (with its gear-change sound) and one
// downshift at most per call, so a sudden change of speed walks through the gears.
struct GearStep {
  int gear = 1;
  float pitch = 1.0f;
  bool shiftedUp = false;
};
GearStep stepGears(int gear, float speed, std::span<const int> thresholds, float minPitch, float pitchRange);

class VehicleAVFX : public Component {
  HS_COMPONENT(VehicleAVFX)
 public:
  Event<bool> onToggleBurout;  // tyre smoke on or off; the car's TireBurnout components listen

  Ref<GameObject> NOS_effect;  // nitro flames; its children 3 and 4 are the stacked-nitro extras
  Ref<GameObject> GearFlame;   // exhaust flame
  Ref<GameObject> StartSmoke;  // smoke burst at the first acceleration
  Color NoBrakeColor{0.35f, 0.05f, 0.05f, 1.0f};
  Color brakeColor{1.0f, 0.1f, 0.1f, 1.0f};
  Ref<AudioSource> SkidSound, HitSource, engineAudio, BoostSound, GearSound;
  std::string SmallHitSound, largeHitSound;
  float engineMinPitch = 0.8f;  // at the bottom of a gear
  float engineMaxPitch = 1.0f;  // added across a gear
  Color BrakeLight = NoBrakeColor;  // the lamps' colour, as the brake pedal last set it
  Ref<MeshRenderer> BrakeLights;    // the lamps that show it
  Ref<ParticleSystem> Spark;        // wall sparks, moved to each hard contact
  Ref<ParticleSystem> Landing;      // dust burst on touching down

  bool isVFXDisabled = false;
  bool isInAir = false;
  bool lastBool = false;  // the skid sound is playing
  int GearNumber = 1;
  float volume = 1.0f;    // the engine's target level: full on the ground, lower in the air
  float speed = 0.0f;     // the car's speed as the engine last heard it, speed units

  void PlayLandingEffect();
  void InAirSounds();
  void ReturnToGroundsEngineSounds();
  void PlayLargeHitSound();
  void PlaySmallHitSound();
  void PlaySmallHitSound(const std::string& clip);
  void EnableNOSEffect();
  void Enable_Doule_NOSEffect();
  void DisableNOSEffect();
  void EnableFlameEffect();
  void ToggleTireBurnoutEffect(bool flag);
  void EnableStartSmoke();
  void ToggleEngineSound(bool flag);
  void ToggleDriftSound(bool flag);
  void ChangeGearSound();
  void DidPauseSounds(bool flag);
  void ChangeSFXVolumes();

  void reflect(Reflector& r) override;
  void start() override;
  void lateUpdate() override;

 private:
  void updateEngine(float frameTime);
  void showBrakeLight();
  void setStackedFlames(bool on);

  Ref<AudioManager_GP> audio;
  Ref<CarController_ZR> Car;
  Subscription pauseSubscription_;
  Color shownBrakeLight_{-1.0f, -1.0f, -1.0f, -1.0f};  // none shown yet
};

}  // namespace hs
