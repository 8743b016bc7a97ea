#pragma once
// Ogg Vorbis files, decoded by libvorbisfile: all at once for short clips, or a piece at a
// time for music, which is streamed so that a long track never sits decoded in memory.

#include "engine/audio/wav.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hs {

class OggVorbisReader {
 public:
  // Reads the headers only. Null, with the reason in `whyNot`, when the bytes are not an Ogg
  // Vorbis stream of one or two channels. The reader keeps its own copy of the bytes.
  static std::unique_ptr<OggVorbisReader> open(std::string bytes, std::string& whyNot);
  ~OggVorbisReader();
  OggVorbisReader(const OggVorbisReader&) = delete;
  OggVorbisReader& operator=(const OggVorbisReader&) = delete;

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  double duration() const { return duration_; }

  // Decodes up to `frames` frames (channels interleaved) into `out`; returns the frames
  // written, 0 at the end of the stream or on damaged data.
  std::size_t read(std::int16_t* out, std::size_t frames);
  void rewind();  // back to the first sample

 private:
  OggVorbisReader() = default;

  struct Source;  // the bytes and the read position the decoder's callbacks use
  std::unique_ptr<Source> source_;
  void* file_ = nullptr;  // OggVorbis_File*, opaque so this header needs no libvorbis
  int channels_ = 0;
  int sampleRate_ = 0;
  double duration_ = 0.0;
};

// The whole stream at once: for effects kept as Ogg files.
std::optional<PcmSound> decodeOgg(std::string bytes, std::string& whyNot);

}  // namespace hs
