#pragma once
// The world's sound: clips loaded once per content path, the AudioSources and AudioListener
// of its scenes, and the master volume. It plays through an OpenAL device of its own when
// there is one. Without one (no sound hardware, or the app running headless) it plays
// nothing but keeps every source's clock, so game code sees the same isPlaying() and time()
// either way.

#include "engine/audio/audio_listener.h"
#include "engine/audio/openal_device.h"
#include "engine/core/world.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

class AudioListener;
class AudioSource;

struct AudioClip {
  double duration = 0.0;  // seconds at pitch 1
  unsigned buffer = 0;    // on the device; 0 when there is none
};

class AudioSystem final : public WorldSystem {
 public:
  // Plays as the world's description says (AudioSettings: device, loopback or silent).
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // A WAV file by content path (or absolute path), loaded on first use. Null when it is
  // missing or cannot be played, with one warning naming the file.
  const AudioClip* clip(std::string_view path);

  void setMasterVolume(float volume);  // everything heard is scaled by it, 0 to 1
  float masterVolume() const { return masterVolume_; }
  bool hasDevice() const { return device_ != nullptr; }

  // The next `frames` frames of what a Loopback system plays (stereo interleaved, +-1 full
  // scale); empty for the other outputs.
  std::vector<float> renderOutput(int frames);

  // Update: source clocks. Audio: device voices follow the sources and the listener.
  void run(World& world, Phase phase) override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  void updateListener();

  World& world_;
  std::unique_ptr<OpenAlDevice> device_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;  // null: warned already
  std::vector<AudioSource*> sources_;  // those that have played
  Ref<AudioListener> listener_;
  float masterVolume_ = 1.0f;
};

}  // namespace hs
