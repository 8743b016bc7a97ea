#pragma once
// The gameplay scene's sound: the race music, drawn at random from its list, and the race's
// own effects (checkpoints, the finish, the start skid, nitro, the opening revs, the HUD's
// button and panel sounds). The player's volumes reach these through the audio groups: the
// music sources play in the music group, the rest in the effects group.

#include "engine/core/class_instance.h"
#include "engine/core/component.h"

#include <string>
#include <vector>

namespace hs {

class AudioSource;

class AudioManager_GP : public Component {
  HS_COMPONENT(AudioManager_GP)
 public:
  static AudioManager_GP* Instance(World& world) { return ClassInstance<AudioManager_GP>::get(world); }

  std::vector<std::string> Musics;  // race music clips; one is drawn per level
  std::string MainMenuMusic;        // played once the level is over
  Ref<AudioSource> BG_Music, SFX, NitroSFX, SFXSource;
  std::string CheckPoint, FinishLine, StartSkidSound, NosStartSound, NOSEndSound, MixRevsSound;
  std::string ButtonClickClip, PanelSwitchClip;
  float MusicVol = 0.2f;  // the race music's level under the player's music volume, 0..1
  float SfxVol = 1.0f;    // the stored effects volume, as last applied
  float StartSkidVolume = 0.2f;  // the start skid's level: it sits under the engine
  float StartSkidPitch = 1.5f;

  void reflect(Reflector& r) override;
  void awake() override;
  void start() override;
  void onDestroy() override;

  void PlayMusic();
  void StopMusic();
  void PlayMainMenuMusic();
  void ChangeSFXVolumes();
  void PlayMixRevSound();
  void PlayCheckpointSound();
  void PlayFinishSound();
  void PlayStartSkidSound();
  void PlayNOSStart(float pitch);
  void PlayNOSEnd();
  void PlayButtonClip();
  void PlayPanelSwtchClip();
};

}  // namespace hs
