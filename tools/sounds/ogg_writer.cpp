/*
 * Encodes two whole channels to an Ogg Vorbis file through libvorbis and libogg. Samples go to the
 * encoder in chunks, finished blocks become packets, packets collect in the Ogg stream, and full
 * pages are written to disk. The three header packets must go in before any audio, and an empty
 * chunk at the end makes the encoder release its last blocks.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace sounds {
namespace {

// Without `flush` a page comes out only once libogg has gathered enough data; with it, a partly
// filled page is forced out as well.
void writePages(ogg_stream_state& stream, std::FILE* out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    std::fwrite(page.header, 1, std::size_t(page.header_len), out);
    std::fwrite(page.body, 1, std::size_t(page.body_len), out);
  }
}

}  // namespace

// The length is taken from `left`, so `right` must hold at least as many samples.
bool writeOgg(const std::filesystem::path& file, const std::vector<float>& left, const std::vector<float>& right,
              int rate, float quality) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, rate, quality) != 0) {
    std::fclose(out);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "hoverstunt sound maker");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 20261225);  // a fixed serial keeps rebuilt files identical

  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushing here makes the audio start on a fresh page, as the Vorbis mapping for Ogg requires.
  writePages(stream, out, true);

  const std::size_t chunk = 4096;
  for (std::size_t at = 0;; at += chunk) {
    // The inner min keeps the unsigned subtraction from wrapping once `at` has passed the end.
    // 10000 samples give chunks of 4096, 4096 and 1808, then 0.
    const std::size_t count = std::min(chunk, left.size() - std::min(at, left.size()));
    if (count == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // the end of the stream: the encoder flushes what it holds
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, int(count));
      for (std::size_t i = 0; i < count; ++i) {
        buffer[0][i] = left[at + i];
        buffer[1][i] = right[at + i];
      }
      vorbis_analysis_wrote(&dsp, int(count));
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is taken here because the bitrate manager hands them out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        writePages(stream, out, false);
      }
    }
    // Leaves only after the closing blocks have been drained above.
    if (count == 0) break;
  }
  writePages(stream, out, true);

  // The info goes last, since the encoder state refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return std::fclose(out) == 0;
}

}  // namespace sounds
