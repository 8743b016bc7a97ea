/*
 * Carries the player's choices from the preference store to the audio, the renderer, the shared
 * game state and the input. The apply functions for single settings take plain values and never
 * touch the store, which lets a caller preview a value without saving it. Only the first-run,
 * apply-all and stored-steering functions use the store.
 */
#include "game/frontend/StoredSettings.h"

#include "engine/audio/audio_system.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/storage/saved_preferences.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"

#include <algorithm>
#include <filesystem>

namespace hs::settings {
namespace {

// Worlds built for tests may have no shared state; the renderer's quality is set all the same.
GlobalManager* globalState(World& world) {
  ContentLibrary& content = world.system<ContentLibrary>();
  // The library hands back a reference, which cannot express a missing asset, so the file is
  // checked first.
  if (!std::filesystem::exists(content.resolve(kGlobalManagerAsset))) return nullptr;
  return &content.asset<GlobalManager>(kGlobalManagerAsset);
}

QualitySetting currentQuality(World& world) {
  // Converting through int relies on both quality enums listing their levels in the same order, as
  // does applyGraphics in the other direction.
  return QualitySetting(int(world.system<Renderer>().quality()));
}

}  // namespace

void writeFirstRunSettings(World& world) {
  storage::PreferenceStore& store = storage::preferences(world);
  // This one key stands for the whole set: once it exists, none of the others is filled in here.
  if (prefs::Sfx.exists(store)) return;
  prefs::Sfx.write(store, prefs::kFirstRunSfx);
  prefs::Music.write(store, prefs::kFirstRunMusic);
  prefs::Graphics.write(store, int(currentQuality(world)));
  prefs::Controls.write(store, prefs::kFirstRunControls);
}

void applyStoredSettings(World& world) {
  storage::PreferenceStore& store = storage::preferences(world);
  // Before the first run's settings exist, the effects play at full volume and the music at
  // the level the first run will store.
  applyVolumes(world, prefs::Music.read(store, prefs::kFirstRunMusic), prefs::Sfx.read(store));
  applySoundOn(world, prefs::GameSound.read(store) != 0);
  // With no stored choice the renderer keeps its current quality, which writeFirstRunSettings can
  // later record.
  if (prefs::Graphics.exists(store)) applyGraphics(world, prefs::Graphics.read(store));
  applyResolution(world, prefs::Resolution.read(store));
}

void applyVolumes(World& world, float music, float effects) {
  AudioSystem& audio = world.system<AudioSystem>();
  audio.setGroupVolume(AudioGroup::Music, music);
  audio.setGroupVolume(AudioGroup::Effects, effects);
}

// Muting through the master volume leaves the group volumes untouched, so switching back on
// restores the player's levels.
void applySoundOn(World& world, bool on) { world.system<AudioSystem>().setMasterVolume(on ? 1.0f : 0.0f); }

void applyGraphics(World& world, int option) {
  // Out-of-range options go to the nearest end: -1 becomes 0 and 7 becomes 2.
  const auto quality = QualitySetting(std::clamp(option, 0, kGraphicsOptionCount - 1));
  world.system<Renderer>().setQuality(QualityLevel(int(quality)));
  if (GlobalManager* state = globalState(world)) state->Quality = quality;
}

void applyResolution(World& world, int option) {
  Renderer& renderer = world.system<Renderer>();
  if (std::clamp(option, 0, kResolutionOptionCount - 1) == 1) renderer.setRenderScale(1.0f);
  else if (!renderer.renderScaleAutomatic()) renderer.setAutomaticRenderScale();  // a running one keeps what it learnt
}

ControllerType steeringFor(int option) {
  // The clamp keeps a stray stored number inside the array; 5 selects the last scheme.
  return kSteeringOptions[std::clamp(option, 0, kSteeringOptionCount - 1)];
}

void applySteering(World& world, int option) {
  GameManager* gameplay = GameManager::Instance(world);
  // Outside a level there is no input to change, so the call does nothing.
  if (gameplay && gameplay->Input) gameplay->Input->_controllerType = steeringFor(option);
}

std::optional<ControllerType> storedSteering(World& world) {
  storage::PreferenceStore& store = storage::preferences(world);
  // An empty result keeps "never chosen" apart from option 0, which is a real scheme.
  if (!prefs::Controls.exists(store)) return std::nullopt;
  return steeringFor(prefs::Controls.read(store));
}

}  // namespace hs::settings
