/*
 * Decodes Ogg Vorbis data held in memory through libvorbisfile. open() takes the bytes into a
 * Source, gives the library callbacks that read and seek in it, and accepts the stream after
 * checking channels and length. read() then continues from wherever the last read or rewind() left
 * the decoder. decodeOgg() runs the same reader from start to end for sounds wanted whole.
 */
#include "engine/audio/ogg_vorbis.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace hs {

// The library keeps this struct's address, so it must outlive the open file. `at` stays within 0
// and bytes.size(), which keeps the subtraction in the read callback from wrapping.
struct OggVorbisReader::Source {
  std::string bytes;
  std::size_t at = 0;
};

namespace {


OggVorbis_File* asFile(void* file) { return static_cast<OggVorbis_File*>(file); }

std::string vorbisError(int code) {
  switch (code) {
    case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
    case OV_EBADHEADER: return "a damaged Vorbis header";
    case OV_EVERSION: return "a Vorbis version this game cannot read";
    case OV_EREAD: return "the data could not be read";
    default: return "damaged Ogg data (error " + std::to_string(code) + ")";
  }
}

}  // namespace

std::unique_ptr<OggVorbisReader> OggVorbisReader::open(std::string bytes, std::string& whyNot) {
  std::unique_ptr<OggVorbisReader> reader(new OggVorbisReader);
  reader->source_ = std::make_unique<Source>();
  reader->source_->bytes = std::move(bytes);

  // The decoder reads from memory through these: the file was read whole beforehand.
  ov_callbacks callbacks{};
  // Near the end it hands over what is left, and after that 0, which the decoder takes as the end
  // of the file.
  callbacks.read_func = [](void* into, std::size_t size, std::size_t count, void* data) -> std::size_t {
    auto* s = static_cast<OggVorbisReader::Source*>(data);
    const std::size_t wanted = size * count;
    const std::size_t given = std::min(wanted, s->bytes.size() - s->at);
    std::memcpy(into, s->bytes.data() + s->at, given);
    s->at += given;
    return size ? given / size : 0;
  };
  callbacks.seek_func = [](void* data, ogg_int64_t offset, int whence) -> int {
    auto* s = static_cast<OggVorbisReader::Source*>(data);
    const auto size = ogg_int64_t(s->bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(s->at) : size;
    const ogg_int64_t to = base + offset;
    // A target outside the data fails and leaves the position as it was. In 100 bytes, SEEK_END
    // with offset -10 lands on 90; offset 1 is refused.
    if (to < 0 || to > size) return -1;
    s->at = std::size_t(to);
    return 0;
  };
  callbacks.tell_func = [](void* data) -> long { return long(static_cast<OggVorbisReader::Source*>(data)->at); };
  // With no close callback the library leaves the Source alone; the reader owns it.
  callbacks.close_func = nullptr;

  auto* file = new OggVorbis_File;
  if (const int opened = ov_open_callbacks(reader->source_.get(), file, nullptr, 0, callbacks); opened != 0) {
    // A failed open has already cleared the library's own state, so just the struct is freed.
    // file_ is still null, so the destructor does nothing more.
    delete file;
    whyNot = vorbisError(opened);
    return nullptr;
  }
  // From here the destructor owns the file, so the early returns below need no cleanup of their
  // own.
  reader->file_ = file;
  const vorbis_info* info = ov_info(file, -1);
  reader->channels_ = info ? info->channels : 0;
  reader->sampleRate_ = info ? int(info->rate) : 0;
  if (reader->channels_ != 1 && reader->channels_ != 2) {
    whyNot = std::to_string(reader->channels_) + " channels; only mono and stereo are played";
    return nullptr;
  }
  const ogg_int64_t total = ov_pcm_total(file, -1);
  // 441000 frames at 44100 Hz give 10 seconds. An unknown length is negative and ends as 0, which
  // is refused below.
  reader->duration_ = total > 0 && reader->sampleRate_ > 0 ? double(total) / reader->sampleRate_ : 0.0;
  if (reader->duration_ <= 0.0) {
    whyNot = "an Ogg Vorbis stream without samples";
    return nullptr;
  }
  return reader;
}

OggVorbisReader::~OggVorbisReader() {
  if (file_) {
    // Runs before source_ is destroyed, as members go after the destructor's body.
    ov_clear(asFile(file_));
    delete asFile(file_);
  }
}

std::size_t OggVorbisReader::read(std::int16_t* out, std::size_t frames) {
  const std::size_t frameBytes = std::size_t(channels_) * sizeof(std::int16_t);
  std::size_t done = 0;
  // ov_read usually gives less than it is asked for, so it is called until the request is met. It
  // counts in bytes: a stereo frame is 4, so one call yields at most 65536 / 4 = 16384 frames.
  while (done < frames) {
    int section = 0;
    const long got = ov_read(asFile(file_), reinterpret_cast<char*>(out + done * std::size_t(channels_)),
                             int(std::min<std::size_t>((frames - done) * frameBytes, 1 << 16)), 0, 2, 1, &section);
    if (got <= 0) break;  // the end, or a hole in the data: what was read so far plays
    done += std::size_t(got) / frameBytes;
  }
  return done;
}

void OggVorbisReader::rewind() { ov_pcm_seek(asFile(file_), 0); }

std::optional<PcmSound> decodeOgg(std::string bytes, std::string& whyNot) {
  std::unique_ptr<OggVorbisReader> reader = OggVorbisReader::open(std::move(bytes), whyNot);
  if (!reader) return std::nullopt;
  PcmSound sound;
  sound.channels = reader->channels();
  sound.sampleRate = reader->sampleRate();
  // Going through seconds and back may round down by a frame, so one spare is added: 1.5 s at
  // 44100 Hz makes room for 66151 frames. The second resize trims to what was really decoded.
  sound.samples.resize(std::size_t(reader->duration() * reader->sampleRate() + 1) * std::size_t(sound.channels));
  const std::size_t frames = reader->read(sound.samples.data(), sound.samples.size() / std::size_t(sound.channels));
  sound.samples.resize(frames * std::size_t(sound.channels));
  if (frames == 0) {
    whyNot = "an Ogg Vorbis stream whose samples cannot be decoded";
    return std::nullopt;
  }
  return sound;
}

}  // namespace hs
