/*
 * Plays the scene's music and one-shot effects through four audio sources, each optional. At start
 * it settles the stored volumes, picks a track, then starts the music and the revs. Effects that
 * share a source also share its pitch, so each one-shot method sets the pitch it needs before
 * playing. A method whose source or clip is not set does nothing.
 */
#include "game/frontend/AudioManager_GP.h"

#include "engine/audio/audio_source.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/storage/saved_preferences.h"
#include "game/frontend/StoredSettings.h"
#include "game/state/PreferenceKeys.h"

namespace hs {

HS_REGISTER_COMPONENT(AudioManager_GP);

void AudioManager_GP::reflect(Reflector& r) {
  r.field("Musics", Musics);
  r.field("MainMenuMusic", MainMenuMusic);
  r.field("BG_Music", BG_Music);
  r.field("SFX", SFX);
  r.field("NitroSFX", NitroSFX);
  r.field("SFXSource", SFXSource);
  r.field("CheckPoint", CheckPoint);
  r.field("FinishLine", FinishLine);
  r.field("StartSkidSound", StartSkidSound);
  r.field("NosStartSound", NosStartSound);
  r.field("NOSEndSound", NOSEndSound);
  r.field("MixRevsSound", MixRevsSound);
  r.field("ButtonClickClip", ButtonClickClip);
  r.field("PanelSwitchClip", PanelSwitchClip);
  r.field("MusicVol", MusicVol, Range{0, 1});
  r.field("StartSkidVolume", StartSkidVolume, Range{0, 1});
  r.field("StartSkidPitch", StartSkidPitch, Range::positive(4));
  r.action("StopMusic", &AudioManager_GP::StopMusic);
  r.action("PlayMainMenuMusic", &AudioManager_GP::PlayMainMenuMusic);
  r.action("PlayButtonClip", &AudioManager_GP::PlayButtonClip);
  r.action("PlayPanelSwtchClip", &AudioManager_GP::PlayPanelSwtchClip);
}

// Claimed in awake rather than start because VehicleAVFX looks the instance up in its own start
// and keeps the result.
void AudioManager_GP::awake() { ClassInstance<AudioManager_GP>::claim(*this); }
void AudioManager_GP::onDestroy() { ClassInstance<AudioManager_GP>::release(*this); }

void AudioManager_GP::start() {
  storage::PreferenceStore& store = storage::preferences(world());
  // Must come before ChangeSFXVolumes, which reads the effects volume without a fallback, while
  // the music read passes its first-run value.
  if (!prefs::Sfx.exists(store)) prefs::Sfx.write(store, prefs::kFirstRunSfx);
  // With an empty list the source keeps the clip it already has.
  if (BG_Music && !Musics.empty())
    BG_Music->clip = Musics[std::size_t(presentationRandom().range(0, int(Musics.size())))];
  ChangeSFXVolumes();
  PlayMusic();
  PlayMixRevSound();
}

void AudioManager_GP::PlayMusic() {
  if (!BG_Music) return;
  BG_Music->volume = MusicVol;
  BG_Music->play();
}

void AudioManager_GP::StopMusic() {
  if (BG_Music) BG_Music->stop();
}

// Sets no volume, so the level last given to the source, such as MusicVol from PlayMusic, still
// holds.
void AudioManager_GP::PlayMainMenuMusic() {
  if (!BG_Music || MainMenuMusic.empty()) return;
  BG_Music->clip = MainMenuMusic;
  BG_Music->play();
}

void AudioManager_GP::ChangeSFXVolumes() {
  SfxVol = prefs::Sfx.read(storage::preferences(world()));
  // One place carries the effects volume: the group. The sources keep their own mix levels.
  settings::applyVolumes(world(), prefs::Music.read(storage::preferences(world()), prefs::kFirstRunMusic), SfxVol);
}

void AudioManager_GP::PlayMixRevSound() {
  if (!NitroSFX || MixRevsSound.empty()) return;
  // The nitro source may still hold the raised pitch of a stacked boost.
  NitroSFX->pitch = 1.0f;
  NitroSFX->playOneShot(MixRevsSound);
}

void AudioManager_GP::PlayCheckpointSound() {
  if (!SFX || CheckPoint.empty()) return;
  // PlayStartSkidSound leaves this source at StartSkidPitch, so without the reset the checkpoint
  // would play at 1.5 by default.
  SFX->pitch = 1.0f;
  SFX->playOneShot(CheckPoint);
}

void AudioManager_GP::PlayFinishSound() {
  if (!SFX || FinishLine.empty()) return;
  SFX->pitch = 1.0f;
  SFX->playOneShot(FinishLine);
}

void AudioManager_GP::PlayStartSkidSound() {
  if (!SFX || StartSkidSound.empty()) return;
  // Quiet through its own scale, so the source's volume is left as it was: a checkpoint
  // right after it is as loud as ever.
  SFX->pitch = StartSkidPitch;
  SFX->playOneShot(StartSkidSound, StartSkidVolume);
}

// VehicleAVFX passes 1.0 for a single nitro and 1.2 for a stacked one.
void AudioManager_GP::PlayNOSStart(float pitch) {
  if (!NitroSFX || NosStartSound.empty()) return;
  NitroSFX->pitch = pitch;
  NitroSFX->playOneShot(NosStartSound);
}

void AudioManager_GP::PlayNOSEnd() {
  if (!NitroSFX || NOSEndSound.empty()) return;
  NitroSFX->pitch = 1.0f;
  NitroSFX->playOneShot(NOSEndSound);
}

// Shares one source and its clip slot with the panel sound, so the later of the two replaces the
// earlier.
void AudioManager_GP::PlayButtonClip() {
  if (!SFXSource || ButtonClickClip.empty()) return;
  SFXSource->clip = ButtonClickClip;
  SFXSource->play();
}

void AudioManager_GP::PlayPanelSwtchClip() {
  if (!SFXSource || PanelSwitchClip.empty()) return;
  SFXSource->clip = PanelSwitchClip;
  SFXSource->play();
}

}  // namespace hs
