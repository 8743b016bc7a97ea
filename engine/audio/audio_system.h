#pragma once
// The world's sound: clips loaded once per content path, the AudioSources and AudioListener
// of its scenes, the master volume and mute, the effects and music volumes, and the pool of
// one-shot voices. It plays through an OpenAL device of its own when there is one. Without
// one (no sound hardware, or the app running headless) it decodes nothing and plays nothing
// but keeps every source's clock, so game code sees the same isPlaying() and time() either
// way.

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/openal_device.h"
#include "engine/core/world.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

struct AudioClip {
  double duration = 0.0;  // seconds at pitch 1
  unsigned buffer = 0;    // the whole sound on the device; 0 when streamed or there is none
  std::string encoded;    // a streamed clip's Ogg file, decoded a piece at a time as it plays
  bool streamed() const { return !encoded.empty(); }
};

class AudioSystem final : public WorldSystem {
 public:
  // Ogg files longer than this stream; shorter ones, and every WAV, are decoded once.
  static constexpr double kStreamLongerThan = 8.0;
  // One-shots heard at once, across the world: a burst beyond it takes the voice of the
  // quietest (the oldest among equals) instead of piling up into distortion.
  static constexpr int kMaxOneShots = 24;
  // The same clip started again this soon restarts its newest voice instead of doubling it:
  // a hundred hits in one frame are one hit, not one hundred times as loud.
  static constexpr double kSameClipMergeSeconds = 0.05;
  static constexpr int kMaxVoicesPerClip = 4;
  // The one-shots together never sound louder than this many at full volume: past it, all of
  // them are turned down alike, so a pile-up cannot clip the mix.
  static constexpr float kOneShotGainBudget = 2.0f;

  // Plays as the world's description says (AudioSettings: device, loopback or silent).
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // A WAV or Ogg Vorbis file by content path (or absolute path), loaded on first use. Null
  // when it is missing or cannot be played, with one warning naming the file.
  const AudioClip* clip(std::string_view path);

  void setMasterVolume(float volume);  // everything heard is scaled by it, 0 to 1
  float masterVolume() const { return masterVolume_; }
  void setMuted(bool muted);           // silence on top of the master volume, which it keeps
  bool muted() const { return muted_; }
  void setGroupVolume(AudioGroup group, float volume);  // 0 to 1; reaches playing sources too
  float groupVolume(AudioGroup group) const { return groupVolumes_[int(group)]; }
  bool hasDevice() const { return device_ != nullptr; }

  int playingOneShots();  // one-shot voices still sounding

  // The next `frames` frames of what a Loopback system plays (stereo interleaved, +-1 full
  // scale); empty for the other outputs.
  std::vector<float> renderOutput(int frames);

  // Update: source clocks. Audio: device voices follow the sources and the listener, and
  // streams are refilled.
  void run(World& world, Phase phase) override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct OneShot {
    AudioSource* owner;
    const AudioClip* clip;
    unsigned voice;
    float scale;       // the volume scale it was asked with
    double startedAt;  // real seconds
  };

  void updateListener();
  void playOneShot(AudioSource& owner, std::string_view clipPath, float volumeScale);
  OneShot* voiceForOneShot(const AudioClip* clip);
  void reclaimFinishedOneShots();
  void releaseOneShots(AudioSource& owner);
  void updateOneShots();  // their settings follow their owners, under the gain budget
  template <class F> void forEachOneShot(AudioSource& owner, F&& call) {
    for (OneShot& shot : oneShots_)
      if (shot.owner == &owner) call(*device_, shot.voice);
  }

  World& world_;
  std::unique_ptr<OpenAlDevice> device_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;  // null: warned already
  std::vector<AudioSource*> sources_;  // those that have played
  std::vector<OneShot> oneShots_;
  std::vector<unsigned> idleVoices_;   // one-shot voices that have finished, for reuse
  Ref<AudioListener> listener_;
  float masterVolume_ = 1.0f;
  bool muted_ = false;
  float groupVolumes_[2] = {1.0f, 1.0f};
  double clock_ = 0.0;  // real seconds, for the age of one-shots
};

}  // namespace hs
