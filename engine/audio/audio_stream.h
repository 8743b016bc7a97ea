#pragma once
// A long sound played a piece at a time: a few device buffers take turns holding the next
// quarter second of the decoded stream, so music starts at once and is never decoded whole.

#include "engine/audio/ogg_vorbis.h"
#include "engine/audio/openal_device.h"

#include <array>
#include <memory>
#include <vector>

namespace hs {

class AudioStream {
 public:
  // The reader holds the whole Ogg file, compressed; only a second of it is ever decoded ahead.
  AudioStream(OpenAlDevice& device, std::unique_ptr<OggVorbisReader> reader);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // From the start on `voice`, which the stream then feeds until stop().
  void start(unsigned voice, const VoiceSettings& settings);
  // Refills what has been played; loops round at the end when the settings say so. A voice
  // that ran dry (a long stall of the game) is started again. Once a frame.
  void pump(const VoiceSettings& settings);
  void stop();

 private:
  bool fill(unsigned buffer, bool loop);  // false at the end of a stream that does not loop

  static constexpr int kBuffers = 4;
  static constexpr double kSecondsPerBuffer = 0.25;

  OpenAlDevice& device_;
  std::unique_ptr<OggVorbisReader> reader_;
  std::array<unsigned, kBuffers> buffers_{};
  std::vector<std::int16_t> scratch_;
  unsigned voice_ = 0;
  bool ended_ = false;  // the last samples are queued
};

}  // namespace hs
