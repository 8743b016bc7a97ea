#pragma once
// A sound that plays on a GameObject: its clip, volume, pitch and looping come from content,
// and game code plays, pauses and stops it. Its state is kept by the game, not read back from
// the device, so it is the same with sound or without: isPlaying() holds from play() until
// stop() or, unless it loops, until the clip has played through at its pitch. Changes to
// the fields reach the speakers at the end of the frame.

#include "engine/core/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace hs {

class AudioSystem;
struct AudioClip;
struct VoiceSettings;

class AudioSource : public Component {
  HS_COMPONENT(AudioSource)
 public:
  std::string clip;          // content path of a WAV file
  float volume = 1.0f;       // 0 to 1
  float pitch = 1.0f;        // playback rate: 2 is an octave up and half as long
  bool loop = false;
  bool playOnAwake = true;   // plays whenever it is enabled
  bool mute = false;         // silent but still playing
  // Heard from the object's place by the AudioListener, else 2D. OpenAL places mono clips
  // only: a stereo clip plays as it is either way.
  bool spatial = false;

  ~AudioSource() override;
  void reflect(Reflector& r) override;

  void play();  // from the start of `clip`
  // Plays another clip over whatever this source plays, at volume * volumeScale; stop() and
  // pause() reach it too, but it is not what isPlaying() and time() tell about.
  void playOneShot(std::string_view clipPath, float volumeScale = 1.0f);
  void pause();
  void unpause();
  void stop();
  bool isPlaying() const { return state_ == State::Playing; }
  float time() const { return float(time_); }  // seconds into the clip

  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };

  AudioSystem& system();
  VoiceSettings voiceSettings(float volumeScale = 1.0f) const;
  void advance(double realSeconds);
  template <class F> void forEachVoice(F&& call);
  void detach();  // gives the device voices back and leaves the system

  AudioSystem* system_ = nullptr;  // set on first use
  const AudioClip* playing_ = nullptr;
  State state_ = State::Stopped;
  double time_ = 0.0;
  unsigned voice_ = 0;
  std::vector<unsigned> oneShotVoices_;
};

}  // namespace hs
