#include "engine/ui/font_metrics.h"

#include <imgui.h>
#include <stb/stb_truetype.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <vector>

namespace hs::ui {

namespace {

constexpr int kTabSize = 4;  // spaces per tab, as ImGui draws it

// One UTF-8 character from the front of `s`; malformed input reads as U+FFFD and moves on a byte.
char32_t nextCharacter(std::string_view& s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || int(s.size()) < length) {
    s.remove_prefix(1);
    return 0xFFFD;
  }
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[std::size_t(i)]);
    if ((next & 0xC0) != 0x80) {
      s.remove_prefix(1);
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  s.remove_prefix(std::size_t(length));
  return c;
}

}  // namespace

std::shared_ptr<const FaceMetrics> FaceMetrics::fromFile(const std::string& path, float rasterSize, const ImWchar* ranges) {
  // Read in one piece: a stream iterator takes tens of millions of instructions for the
  // three UI faces, a large share of a headless start.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<unsigned char> data(in ? std::size_t(in.tellg()) : 0);
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()))) data.clear();
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) return nullptr;

  auto m = std::make_shared<FaceMetrics>();
  m->rasterSize_ = rasterSize;
  const float scale = stbtt_ScaleForPixelHeight(&info, rasterSize);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  m->ascent_ = std::floor(float(ascent) * scale + (ascent > 0 ? 1.0f : -1.0f));
  for (const ImWchar* r = ranges; r[0] && r[1]; r += 2)
    for (char32_t c = r[0]; c <= r[1]; ++c) {
      const int glyph = stbtt_FindGlyphIndex(&info, int(c));
      if (glyph == 0) continue;
      int advance = 0, leftBearing = 0;
      stbtt_GetGlyphHMetrics(&info, glyph, &advance, &leftBearing);
      m->advances_[c] = scale * float(advance);
    }
  if (!m->advances_.contains(U'\t') && m->advances_.contains(U' ')) m->advances_[U'\t'] = m->advances_[U' '] * kTabSize;
  for (char32_t fallback : {U'\uFFFD', U'?', U' '})
    if (auto it = m->advances_.find(fallback); it != m->advances_.end()) {
      m->fallbackAdvance_ = it->second;
      break;
    }
  return m;
}

std::shared_ptr<const FaceMetrics> FaceMetrics::fromBuiltFont(const ImFont& font) {
  auto m = std::make_shared<FaceMetrics>();
  m->built_ = &font;
  return m;
}

float FaceMetrics::ascent(float size) const {
  if (built_) return built_->Ascent * size / built_->FontSize;
  return ascent_ * size / rasterSize_;
}

float FaceMetrics::advance(char32_t c) const {
  const auto it = advances_.find(c);
  return it != advances_.end() ? it->second : fallbackAdvance_;
}

float FaceMetrics::width(float size, std::string_view text) const {
  if (built_) return built_->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
  // Summed in the order ImGui sums them, so layout and drawing agree to the last bit.
  const float scale = size / rasterSize_;
  float widest = 0.0f, line = 0.0f;
  while (!text.empty()) {
    const char32_t c = nextCharacter(text);
    if (c == U'\n') {
      widest = std::max(widest, line);
      line = 0.0f;
      continue;
    }
    if (c == U'\r') continue;
    line += advance(c) * scale;
  }
  return std::max(widest, line);
}

}  // namespace hs::ui
