#pragma once
// Effects files: RIFF WAVE holding uncompressed PCM, 8 or 16 bits, mono or stereo. Small
// enough to read by hand. (Music comes as Ogg Vorbis: ogg_vorbis.h.)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// Decoded sound: 16-bit samples, channels interleaved.
struct PcmSound {
  int channels = 1;
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
  double duration() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

// Nothing, with the reason in `whyNot`, for anything that is not 8- or 16-bit PCM in one or
// two channels.
std::optional<PcmSound> decodeWav(std::string_view bytes, std::string& whyNot);

// What decodeWav would find, but reading only the headers: for a world without sound, which
// needs to know how long a clip lasts and nothing else.
std::optional<double> wavDuration(std::string_view bytes, std::string& whyNot);

// The file for a sound, at 16 or 8 bits a sample (8-bit keeps the top byte of each sample).
std::string encodeWav(const PcmSound& sound, int bitsPerSample = 16);

}  // namespace hs
