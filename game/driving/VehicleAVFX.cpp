#include "game/driving/VehicleAVFX.h"

#include "engine/audio/audio_source.h"
#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/storage/saved_preferences.h"
#include "game/driving/CarController_ZR.h"
#include "game/frontend/AudioManager_GP.h"
#include "game/frontend/StoredSettings.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"

#include <algorithm>
#include <cmath>

namespace hs {

HS_REGISTER_COMPONENT(VehicleAVFX);

namespace {

constexpr float kAirborneEngineVolume = 0.4f;
constexpr float kEngineVolumeRate = 5.0f;  // of the gap closed per second
constexpr float kStackedNitroPitch = 1.2f;

void setActive(const Ref<GameObject>& object, bool on) {
  if (object) object->setActive(on);
}
bool activeInHierarchy(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

GearStep stepGears(int gear, float speed, std::span<const int> thresholds, float minPitch, float pitchRange) {
  GearStep step;
  if (thresholds.empty()) return step;
  const int count = int(thresholds.size());
  int g = std::clamp(gear, 0, count - 1);
  // Below a crawl the engine idles in its gear rather than chasing the first threshold.
  if (speed > 2.0f && g < count - 1 && speed > float(thresholds[g])) {
    ++g;
    step.shiftedUp = true;
  }
  if (g > 0 && speed < float(thresholds[g - 1])) --g;
  step.gear = g;
  const float top = float(thresholds[g]);
  step.pitch = minPitch + (top > 0.0f ? pitchRange * speed / top : 0.0f);
  return step;
}

void VehicleAVFX::reflect(Reflector& r) {
  r.field("NOS_effect", NOS_effect);
  r.field("GearFlame", GearFlame);
  r.field("StartSmoke", StartSmoke);
  r.field("NoBrakeColor", NoBrakeColor);
  r.field("brakeColor", brakeColor);
  r.field("SkidSound", SkidSound);
  r.field("HitSource", HitSource);
  r.field("engineAudio", engineAudio);
  r.field("BoostSound", BoostSound);
  r.field("GearSound", GearSound);
  r.field("SmallHitSound", SmallHitSound);
  r.field("largeHitSound", largeHitSound);
  r.field("engineMinPitch", engineMinPitch, Range{0.01, 4.0});
  r.field("engineMaxPitch", engineMaxPitch, Range{0.0, 4.0});
  r.field("BrakeLights", BrakeLights);
  r.field("Spark", Spark);
  r.field("Landing", Landing);
  r.action("ToggleEngineSound", &VehicleAVFX::ToggleEngineSound);
  r.action("EnableStartSmoke", &VehicleAVFX::EnableStartSmoke);
  r.action("ChangeGearSound", &VehicleAVFX::ChangeGearSound);
  r.action("EnableFlameEffect", &VehicleAVFX::EnableFlameEffect);
  r.action("ReturnToGroundsEngineSounds", &VehicleAVFX::ReturnToGroundsEngineSounds);
}

void VehicleAVFX::start() {
  lastBool = false;
  GearNumber = 1;
  BrakeLight = NoBrakeColor;
  Car = getComponent<CarController_ZR>();
  if (GameManager* gm = GameManager::Instance(world())) {
    isVFXDisabled = gm->globalManager && gm->globalManager->Quality == QualitySetting::Low;
    if (gm->UI) pauseSubscription_ = gm->UI->onDidPause.subscribe([this](bool paused) { DidPauseSounds(paused); });
  }
  audio = AudioManager_GP::Instance(world());
}

void VehicleAVFX::lateUpdate() {
  updateEngine(world().time().deltaTime);
  showBrakeLight();
}

// Unlike the volume, the gear model runs on the ground at full volume too: otherwise the pitch
// would freeze at whatever the last jump left it.
void VehicleAVFX::updateEngine(float frameTime) {
  if (!engineAudio) return;
  speed = Car ? std::fabs(Car->speed) : 0.0f;
  engineAudio->volume += (volume - engineAudio->volume) * std::min(1.0f, frameTime * kEngineVolumeRate);
  const GameManager* gm = GameManager::Instance(world());
  if (!Car || (gm && gm->IsGamePlayHalted)) return;
  const GearStep step = stepGears(GearNumber, speed, Car->GearThresholds, engineMinPitch, engineMaxPitch);
  GearNumber = step.gear;
  if (step.shiftedUp) ChangeGearSound();
  engineAudio->pitch = step.pitch;
}

// The lamps' material is touched only when the colour changes, so draw batches stay put.
void VehicleAVFX::showBrakeLight() {
  if (!BrakeLights || BrakeLight == shownBrakeLight_) return;
  shownBrakeLight_ = BrakeLight;
  BrakeLights->material.color = BrakeLight;
  BrakeLights->material.emission = BrakeLight;
}

void VehicleAVFX::PlayLandingEffect() {
  if (!isVFXDisabled && Landing) {
    GameObject& burst = Landing->gameObject();
    burst.setActive(false);
    if (!burst.activeInHierarchy()) {
      burst.setActive(true);
      Landing->play();
    }
  }
  isInAir = false;
  volume = 1.0f;
  PlayLargeHitSound();
  if (audio) audio->PlayStartSkidSound();
}

void VehicleAVFX::InAirSounds() {
  isInAir = true;
  volume = kAirborneEngineVolume;
}

void VehicleAVFX::ReturnToGroundsEngineSounds() {
  isInAir = false;
  volume = 1.0f;
}

void VehicleAVFX::PlayLargeHitSound() { PlaySmallHitSound(largeHitSound); }
void VehicleAVFX::PlaySmallHitSound() { PlaySmallHitSound(SmallHitSound); }
// One hit at a time: a new knock cuts the last one short rather than piling up on a wall.
void VehicleAVFX::PlaySmallHitSound(const std::string& clip) {
  if (!HitSource || clip.empty()) return;
  HitSource->clip = clip;
  HitSource->play();
}

void VehicleAVFX::EnableNOSEffect() {
  if (activeInHierarchy(NOS_effect)) return;
  if (audio) audio->PlayNOSStart(1.0f);
  if (!isVFXDisabled) setActive(NOS_effect, true);
  if (BoostSound) {
    BoostSound->pitch = 1.0f;
    BoostSound->play();
  }
}

void VehicleAVFX::Enable_Doule_NOSEffect() {
  if (audio) audio->PlayNOSStart(kStackedNitroPitch);
  if (!isVFXDisabled) setStackedFlames(true);
  if (BoostSound) {
    BoostSound->pitch = kStackedNitroPitch;
    BoostSound->play();
  }
}

// The flames' own active state says whether nitro is showing, so at Low quality, where they
// never come on, the end of a burn has nothing to stop.
void VehicleAVFX::DisableNOSEffect() {
  if (!activeInHierarchy(NOS_effect)) return;
  if (!isVFXDisabled) {
    setStackedFlames(false);
    setActive(NOS_effect, false);
  }
  if (BoostSound) BoostSound->stop();
  if (audio) audio->PlayNOSEnd();
}

void VehicleAVFX::setStackedFlames(bool on) {
  if (!NOS_effect) return;
  for (int index : {3, 4})
    if (GameObject* flame = NOS_effect->child(index)) flame->setActive(on);
}

void VehicleAVFX::EnableFlameEffect() {
  if (!isVFXDisabled && GearFlame && !GearFlame->activeSelf()) GearFlame->setActive(true);
}

void VehicleAVFX::ToggleTireBurnoutEffect(bool flag) {
  if (!isVFXDisabled) onToggleBurout.raise(flag);
}

void VehicleAVFX::EnableStartSmoke() {
  if (!isVFXDisabled && StartSmoke && !StartSmoke->activeSelf()) StartSmoke->setActive(true);
}

void VehicleAVFX::ToggleEngineSound(bool flag) {
  if (!engineAudio) return;
  if (flag) engineAudio->play();
  else engineAudio->stop();
}

// Called every frame by the input, so only a change of state touches the sound.
void VehicleAVFX::ToggleDriftSound(bool flag) {
  if (flag == lastBool) return;
  lastBool = flag;
  if (!SkidSound) return;
  if (flag) SkidSound->play();
  else SkidSound->stop();
}

void VehicleAVFX::ChangeGearSound() {
  if (GearSound) GearSound->play();
}

// Paused and resumed rather than stopped and started: a pause before the first accelerator
// press must not bring in the engine that the press is waiting to unmute.
void VehicleAVFX::DidPauseSounds(bool flag) {
  for (const Ref<AudioSource>& source : {engineAudio, BoostSound, SkidSound}) {
    if (!source) continue;
    if (flag) source->pause();
    else source->unpause();
  }
}

// The car's sources play in the effects group, which carries the player's effects volume; the
// sources keep their own mix levels (the engine's dips in the air).
void VehicleAVFX::ChangeSFXVolumes() {
  storage::PreferenceStore& store = storage::preferences(world());
  settings::applyVolumes(world(), prefs::Music.read(store, prefs::kFirstRunMusic), prefs::Sfx.read(store));
}

}  // namespace hs
