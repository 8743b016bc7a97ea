#pragma once
// A sound that plays on a GameObject: its clip, volume, pitch and looping come from content,
// and game code plays, pauses and stops it. Its state is kept by the game, not read back from
// the device, so it is the same with sound or without: isPlaying() holds from play() until
// stop() or, unless it loops, until the clip has played through at its pitch. Changes to
// the fields reach the speakers at the end of the frame.

#include "engine/core/component.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace hs {

class AudioStream;
class AudioSystem;
struct AudioClip;
struct VoiceSettings;

// The two volume controls a player has: every source belongs to one.
enum class AudioGroup { Effects = 0, Music = 1 };
inline constexpr std::array<std::string_view, 2> kAudioGroupNames{"Effects", "Music"};
inline std::span<const std::string_view> enumNames(AudioGroup) { return kAudioGroupNames; }

class AudioSource : public Component {
  HS_COMPONENT(AudioSource)
 public:
  std::string clip;          // content path of a WAV or Ogg Vorbis file (long Ogg files stream)
  float volume = 1.0f;       // 0 to 1
  float pitch = 1.0f;        // playback rate: 2 is an octave up and half as long
  bool loop = false;
  bool playOnAwake = true;   // plays whenever it is enabled
  bool mute = false;         // silent but still playing
  AudioGroup group = AudioGroup::Effects;  // whose volume setting scales it
  // Heard from the object's place by the AudioListener, else 2D. OpenAL places mono clips
  // only: a stereo clip plays as it is either way.
  bool spatial = false;
  float minDistance = 2.0f;    // metres: full level up to here, then falling as 1 / distance
  float maxDistance = 150.0f;  // metres: no quieter beyond this

  AudioSource();
  ~AudioSource() override;
  void reflect(Reflector& r) override;

  void play();  // from the start of `clip`
  // Plays another clip over whatever this source plays, at volume * volumeScale; stop() and
  // pause() reach it too, but it is not what isPlaying() and time() tell about. The world
  // holds only so many at once (AudioSystem::kMaxOneShots): the quietest or oldest give way.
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
  void detach();  // gives the device voices back and leaves the system

  AudioSystem* system_ = nullptr;  // set on first use
  const AudioClip* playing_ = nullptr;
  State state_ = State::Stopped;
  double time_ = 0.0;
  unsigned voice_ = 0;
  std::unique_ptr<AudioStream> stream_;  // while a streamed clip plays
};

}  // namespace hs
