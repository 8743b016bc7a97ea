/*
 * Reads and writes WAVE files holding 8- or 16-bit PCM in mono or stereo; samples in memory are
 * 16-bit. parseWav() walks the chunks, checks the format, and stops at the first data chunk.
 * decodeWav() uses it for the samples and wavDuration() for the frame count alone, so both accept
 * and refuse the same files. encodeWav() writes the plain layout that the parser reads back.
 */
#include "engine/audio/wav.h"

namespace hs {
namespace {

// WAVE fields are little-endian whatever the machine.
std::uint32_t readLittle(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  // Goes from the highest byte down: 44 AC 00 00 gives 0xAC44, or 44100. The cast to unsigned
  // stops bytes above 127 from spreading their sign. Callers must have checked that the bytes are
  // there.
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | std::uint8_t(bytes[at + i]);
  return value;
}

// The reverse of readLittle(), lowest byte first. Bits beyond `size` bytes are dropped.
void writeLittle(std::string& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out += char((value >> (8 * i)) & 0xFF);
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xFFFE;  // PCM too when its sub-format says so

// Reads the format and, unless `headerOnly`, the samples; with `headerOnly` the sound's
// samples vector stays empty and `frames` says how many there are.
std::optional<PcmSound> parseWav(std::string_view bytes, std::string& whyNot, bool headerOnly, std::size_t& frames) {
  // The length field at offset 4 is not consulted; the real number of bytes sets the bounds.
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    whyNot = "not a RIFF WAVE file";
    return std::nullopt;
  }
  PcmSound sound;
  int bits = 0;
  bool haveFormat = false;
  // Chunks follow one another, each padded to an even length; unknown ones are skipped.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    std::size_t size = readLittle(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // Comparing with what is left, rather than adding body and size, cannot overflow. The loop
    // condition ensures that body is within the file.
    if (size > bytes.size() - body) {
      // Cut-off sample data still plays what is there; a cut-off header is no use.
      if (id != "data") {
        whyNot = "the '" + std::string(id) + "' chunk runs past the end of the file";
        return std::nullopt;
      }
      size = bytes.size() - body;
    }
    if (id == "fmt ") {
      // The last plain field, the bits per sample, is two bytes at offset 14, so 16 bytes are
      // needed. The extensible sub-format at offset 24 needs 26.
      if (size < 16) {
        whyNot = "the format chunk is too short";
        return std::nullopt;
      }
      const auto format = std::uint16_t(readLittle(bytes, body, 2));
      const bool extensiblePcm = format == kExtensible && size >= 26 && readLittle(bytes, body + 24, 2) == kPcm;
      sound.channels = int(readLittle(bytes, body + 2, 2));
      sound.sampleRate = int(readLittle(bytes, body + 4, 4));
      bits = int(readLittle(bytes, body + 14, 2));
      if (format != kPcm && !extensiblePcm) {
        whyNot = "compressed or floating-point samples (format " + std::to_string(format) + "); only PCM is played";
        return std::nullopt;
      }
      if (sound.channels != 1 && sound.channels != 2) {
        whyNot = std::to_string(sound.channels) + " channels; only mono and stereo are played";
        return std::nullopt;
      }
      if (bits != 8 && bits != 16) {
        whyNot = std::to_string(bits) + "-bit samples; only 8 and 16 bits are played";
        return std::nullopt;
      }
      if (sound.sampleRate <= 0) {
        whyNot = "a sample rate of 0";
        return std::nullopt;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        whyNot = "the sample data comes before the format";
        return std::nullopt;
      }
      const std::size_t bytesPerSample = std::size_t(bits / 8);
      // Integer division drops a partial sample or frame: 11 bytes of 16-bit stereo are 5 samples,
      // then 2 frames, so 4 samples are kept.
      const std::size_t count = size / bytesPerSample / sound.channels * sound.channels;  // whole frames
      frames = count / std::size_t(sound.channels);
      if (headerOnly) return sound;
      sound.samples.resize(count);
      for (std::size_t i = 0; i < count; ++i) {
        // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512. A 16-bit 0xFFFF becomes -1.
        sound.samples[i] = bits == 8 ? std::int16_t((int(std::uint8_t(bytes[body + i])) - 128) * 256)
                                     : std::int16_t(readLittle(bytes, body + 2 * i, 2));
      }
      return sound;
    }
    // The size field leaves out the padding byte: a body at 20 with size 5 puts the next chunk at
    // 26, not 25.
    at = body + size + (size & 1);
  }
  whyNot = haveFormat ? "no sample data" : "no format chunk";
  return std::nullopt;
}

}  // namespace

std::optional<PcmSound> decodeWav(std::string_view bytes, std::string& whyNot) {
  std::size_t frames = 0;
  return parseWav(bytes, whyNot, false, frames);
}

std::optional<double> wavDuration(std::string_view bytes, std::string& whyNot) {
  std::size_t frames = 0;
  const std::optional<PcmSound> header = parseWav(bytes, whyNot, true, frames);
  if (!header) return std::nullopt;
  // 22050 frames at 44100 Hz are 0.5 s. The parser has refused a rate of 0, and in a cut-off file
  // it counts just the frames present, as decoding would.
  return double(frames) / header->sampleRate;
}

std::string encodeWav(const PcmSound& sound, int bitsPerSample) {
  // Anything but 8 is written as 16 bits.
  const int bytesPerSample = bitsPerSample == 8 ? 1 : 2;
  const auto dataSize = std::uint32_t(sound.samples.size() * bytesPerSample);
  std::string out = "RIFF";
  // The length covers all that follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for the
  // data header make 36. Three mono 8-bit samples add 3 and a padding byte, giving 40 in a file of
  // 48 bytes.
  writeLittle(out, 36 + dataSize + (dataSize & 1), 4);
  out += "WAVEfmt ";
  writeLittle(out, 16, 4);
  writeLittle(out, kPcm, 2);
  writeLittle(out, std::uint32_t(sound.channels), 2);
  writeLittle(out, std::uint32_t(sound.sampleRate), 4);
  writeLittle(out, std::uint32_t(sound.sampleRate * sound.channels * bytesPerSample), 4);  // bytes a second
  writeLittle(out, std::uint32_t(sound.channels * bytesPerSample), 2);                      // bytes a frame
  writeLittle(out, std::uint32_t(8 * bytesPerSample), 2);
  out += "data";
  writeLittle(out, dataSize, 4);
  for (std::int16_t s : sound.samples) {
    // Keeps the high byte, so -32768 becomes 0, 0 becomes 128 and 32767 becomes 255. The low byte
    // is lost: 32767 reads back as 32512.
    if (bytesPerSample == 1) out += char((s >> 8) + 128);  // 8-bit WAVE samples are unsigned
    else writeLittle(out, std::uint16_t(s), 2);
  }
  // The padding byte is counted in the RIFF length but not in the data size, as the parser
  // expects.
  if (dataSize & 1) out += '\0';
  return out;
}

}  // namespace hs
