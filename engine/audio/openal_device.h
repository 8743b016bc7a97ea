#pragma once
// The OpenAL side of the game's audio: one device with its context, and the buffers and
// sources made on it. Nothing else includes OpenAL; its object names cross this header as
// plain unsigned ints, 0 meaning none.

#include "engine/audio/wav.h"
#include "engine/math/math.h"

#include <memory>
#include <string>
#include <vector>

namespace hs {

// What a source sounds like, set whole each time.
struct VoiceSettings {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool spatial = false;        // heard from where it is; else straight to the speakers
  Vec3 position{0.0f};         // world position, for spatial voices
  // Spatial voices: full level up to minDistance, then falling as minDistance / distance,
  // held from maxDistance on.
  float minDistance = 1.0f;
  float maxDistance = 100.0f;
};

class OpenAlDevice {
 public:
  // Null, with a warning saying why, when there is no such device or it cannot be opened.
  // An empty name opens the system's default output.
  static std::unique_ptr<OpenAlDevice> openPlayback(const std::string& name);
  // A device that plays only as fast as render() is called: offline and repeatable.
  static std::unique_ptr<OpenAlDevice> openLoopback(int sampleRate);
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  unsigned createBuffer(const PcmSound& sound);  // 0, with a warning, when refused
  void deleteBuffer(unsigned buffer);
  // Streaming: a buffer filled again and again with the next piece of a long sound.
  unsigned createStreamBuffer();                 // 0, with a warning, when refused
  void fillBuffer(unsigned buffer, const std::int16_t* samples, std::size_t frames, int channels, int sampleRate);
  void queueBuffer(unsigned source, unsigned buffer);
  unsigned unqueuePlayedBuffer(unsigned source);  // 0 when none has been played through
  int queuedBuffers(unsigned source);
  unsigned createSource();                       // 0, with a warning, when none are left
  void deleteSource(unsigned source);

  void play(unsigned source, unsigned buffer, const VoiceSettings& settings);  // from the start
  // Starts a source whose buffers are queued (or starts it again after it ran dry).
  void playQueued(unsigned source, const VoiceSettings& settings);
  void detachBuffers(unsigned source);  // stops it and empties its queue
  void update(unsigned source, const VoiceSettings& settings);
  void pause(unsigned source);
  void resume(unsigned source);  // only a paused source: a finished one stays quiet
  void stop(unsigned source);
  bool isFinished(unsigned source);  // played through or stopped: free for another sound

  void setListener(Vec3 position, Quat rotation, float gain);

  // Loopback devices: the next `frames` frames of output, stereo interleaved, full scale +-1.
  std::vector<float> render(int frames);

 private:
  OpenAlDevice(void* device, void* context, bool loopback);
  void makeCurrent();

  // ALCdevice* and ALCcontext*, kept opaque so that this header needs no OpenAL.
  void* device_;
  void* context_;
  bool loopback_;
};

}  // namespace hs
