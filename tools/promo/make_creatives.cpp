// Draws the promotion creatives of our sibling titles and writes the server's catalogue:
//
//   hs_promo_creatives OUTDIR      (content/promo)
//
// One picture per creative, each title in its own colours and emblem, so a screenshot shows at
// once which creative a slot holds: OUTDIR/creatives/, with catalogue.json listing them in the
// order the server sends them ("file" is the picture's name there). OUTDIR/defaults/ holds the
// slots' own pictures, one per type, in the menus' dark blue with a pale emblem, shown while
// there is no creative: quiet enough to sit in a menu unnoticed, told apart from every title's
// colours. Banners and interstitials carry the title's name in DejaVu Sans Bold, the UI's font.
//
// Pictures are drawn larger than their type's nominal size (icons four times, the rest twice),
// keeping its shape, so a slot scaled up for a 4K screen still looks crisp; every pixel is the
// mean of a grid of samples, so edges are smooth.

#include "engine/render/bitmap.h"

#include <nlohmann/json.hpp>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Rgba = std::array<std::uint8_t, 4>;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kSamplesPerSide = 4;  // 16 samples a pixel

enum class Emblem { flame, gem, pyramid, wheel, badge };

struct Title {
  std::string name;     // shown to players
  std::string slug;     // in file names
  std::string link;     // a bare package id or a store link
  Rgba top, bottom, ink;
  Emblem emblem;
  std::string caption;  // set on banners and interstitials
};

struct Size {
  const char* type;     // as the server names it
  int width, height;    // the type's nominal size
  int scale;            // drawn this many times larger
};

constexpr Size kIcon{"icon", 128, 128, 4};
constexpr Size kSmallBanner{"smallbanner", 320, 50, 2};
constexpr Size kRectangular{"rectangularbanner", 300, 250, 2};
constexpr Size kInterstitial{"interstitial", 320, 480, 2};
constexpr Size kSmart{"smartbanner", 728, 90, 2};

// Straight (not premultiplied) colour, 0..1.
struct Colour {
  float r = 0, g = 0, b = 0, a = 0;
};

Colour colour(const Rgba& c, float alpha = 1.0f) { return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, alpha}; }
Colour mix(const Colour& a, const Colour& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Colour withAlpha(Colour c, float a) {
  c.a = a;
  return c;
}
Colour over(const Colour& dst, const Colour& src) {
  const float a = src.a + dst.a * (1 - src.a);
  if (a <= 0) return {};
  auto channel = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), a};
}
float luminance(const Colour& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

struct Point {
  float x, y;
};

bool inPolygon(const std::vector<Point>& poly, float x, float y) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point& a = poly[i];
    const Point& b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

float segmentDistance(Point a, Point b, float x, float y) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(x - (a.x + dx * t), y - (a.y + dy * t));
}

bool inRoundedRect(float x, float y, float w, float h, float radius) {
  const float qx = std::max(std::abs(x - w * 0.5f) - (w * 0.5f - radius), 0.0f);
  const float qy = std::max(std::abs(y - h * 0.5f) - (h * 0.5f - radius), 0.0f);
  return qx * qx + qy * qy <= radius * radius;
}

// The emblem at (u, v), in a square of [-1, 1] with v up; transparent outside it.
Colour emblemAt(const Title& t, float u, float v) {
  const Colour ink = colour(t.ink), top = colour(t.top), bottom = colour(t.bottom);
  const float r = std::hypot(u, v);
  switch (t.emblem) {
    case Emblem::flame: {
      // A tongue of fire: a round base drawn up into a flickering point, a hotter one inside.
      auto inFlame = [&](float cy, float radius, float tip) {
        if (std::hypot(u, v - cy) < radius) return true;
        if (v < cy || v > tip) return false;
        const float k = (tip - v) / (tip - cy);
        return std::abs(u - 0.1f * std::sin((1 - k) * 3.4f)) < radius * std::pow(k, 0.9f);
      };
      if (inFlame(-0.42f, 0.3f, 0.25f)) return colour({255, 200, 70, 255});
      if (inFlame(-0.3f, 0.52f, 0.92f)) return ink;
      return {};
    }
    case Emblem::gem: {
      const std::vector<Point> outline = {{-0.85f, 0.3f}, {-0.5f, 0.72f}, {0.5f, 0.72f}, {0.85f, 0.3f}, {0, -0.85f}};
      if (!inPolygon(outline, u, v)) return {};
      // Facets: the crown's lines and the pavilion's, a darker right side for the light.
      const Colour line = mix(ink, bottom, 0.45f);
      for (const auto& [a, b] : std::vector<std::pair<Point, Point>>{{{-0.85f, 0.3f}, {0.85f, 0.3f}},
                                                                     {{-0.2f, 0.72f}, {-0.4f, 0.3f}},
                                                                     {{0.2f, 0.72f}, {0.4f, 0.3f}},
                                                                     {{-0.4f, 0.3f}, {0, -0.85f}},
                                                                     {{0.4f, 0.3f}, {0, -0.85f}}})
        if (segmentDistance(a, b, u, v) < 0.035f) return line;
      if (v > 0.3f) return ink;
      return u > 0 ? mix(ink, top, 0.35f) : mix(ink, top, 0.12f);
    }
    case Emblem::pyramid: {
      // A pyramid on a dune under a low sun: its lit face pale, its shade in the ink.
      if (inPolygon({{-0.8f, -0.5f}, {0, 0.68f}, {0.12f, -0.5f}}, u, v)) return mix(ink, top, 0.55f);
      if (inPolygon({{0.12f, -0.5f}, {0, 0.68f}, {0.8f, -0.5f}}, u, v)) return ink;
      if (v > -0.9f && u * u + std::pow((v + 0.9f) / 0.42f, 2.0f) < 1) return mix(ink, bottom, 0.55f);
      if (std::hypot(u - 0.52f, v - 0.48f) < 0.26f) return mix(colour({255, 250, 225, 255}), top, 0.15f);
      return {};
    }
    case Emblem::wheel: {
      // A tyre with a five-spoke rim.
      if (r < 0.88f && r > 0.64f) return ink;
      if (r < 0.26f) return ink;
      if (r < 0.6f && r > 0.54f) return mix(ink, top, 0.4f);
      if (r < 0.6f)
        for (int i = 0; i < 5; ++i) {
          const float a = 1.5708f + i * 1.2566f;
          if (segmentDistance({0, 0}, {std::cos(a) * 0.6f, std::sin(a) * 0.6f}, u, v) < 0.075f) return ink;
        }
      return {};
    }
    case Emblem::badge:
      if (std::abs(u) + std::abs(v) < 0.34f) return ink;
      if (std::abs(u) + std::abs(v) < 0.85f && std::abs(u) + std::abs(v) > 0.66f) return ink;
      return {};
  }
  return {};
}

// Where the parts of a picture go, in its own pixels.
struct Box {
  float x = 0, y = 0, width = 0, height = 0;
};

struct Layout {
  float cornerRadius = 0;
  float emblemX = 0, emblemY = 0, emblemHalf = 0;
  std::optional<Box> caption;  // the name is fitted into it, centred
  std::optional<Box> button;   // a "PLAY" pill
  bool speedStripes = false;
};

Layout layoutFor(const Size& s, int w, int h) {
  Layout l;
  const float side = float(std::min(w, h));
  if (s.width == s.height) {  // icon: the emblem alone on a rounded square
    l.cornerRadius = side * 0.18f;
    l.emblemX = w * 0.5f, l.emblemY = h * 0.5f, l.emblemHalf = side * 0.36f;
    return l;
  }
  l.cornerRadius = side * 0.08f;
  if (w > 2 * h) {  // a strip: emblem at the left, name beside it, on smart banners a button
    l.emblemX = h * 0.62f, l.emblemY = h * 0.5f, l.emblemHalf = h * 0.38f;
    l.speedStripes = true;
    const bool roomForButton = w > 5 * h;
    if (roomForButton) l.button = Box{w - h * 2.15f, h * 0.25f, h * 1.9f, h * 0.5f};
    const float right = roomForButton ? w - h * 2.4f : w - h * 0.3f;
    l.caption = Box{h * 1.2f, h * 0.18f, right - h * 1.2f, h * 0.64f};
    return l;
  }
  // A poster: the emblem high, the name under it, on tall ones a button at the foot.
  const bool tall = h > w;
  l.emblemX = w * 0.5f, l.emblemY = h * (tall ? 0.36f : 0.38f), l.emblemHalf = w * (tall ? 0.3f : 0.25f);
  l.caption = Box{w * 0.07f, h * (tall ? 0.62f : 0.7f), w * 0.86f, h * (tall ? 0.1f : 0.18f)};
  if (tall) l.button = Box{w * 0.25f, h * 0.8f, w * 0.5f, h * 0.085f};
  return l;
}

// Everything but the lettering, at one sample point.
Colour shapesAt(const Title& t, const Layout& l, int w, int h, float x, float y) {
  if (!inRoundedRect(x, y, float(w), float(h), l.cornerRadius)) return {};
  const Colour ink = colour(t.ink), top = colour(t.top), bottom = colour(t.bottom);
  Colour c = mix(top, bottom, y / float(h));
  // A glow behind the emblem lifts it off the background.
  const float glow = std::hypot(x - l.emblemX, y - l.emblemY) / (l.emblemHalf * 1.7f);
  if (glow < 1) c = over(c, withAlpha(mix(top, ink, 0.3f), 0.35f * (1 - glow) * (1 - glow)));
  if (l.speedStripes && x > l.caption->x && std::fmod(x + y * 1.6f, h * 0.5f) < h * 0.12f)
    c = over(c, withAlpha(ink, 0.08f));
  // A soft gloss over the upper half and a thin inner rim, as store creatives have.
  if (y < h * 0.5f) c = over(c, withAlpha(colour({255, 255, 255, 255}), 0.07f * (1 - y / (h * 0.5f))));
  const float rim = std::max(2.0f, std::min(w, h) * 0.02f);
  if (!inRoundedRect(x - rim, y - rim, w - 2 * rim, h - 2 * rim, std::max(1.0f, l.cornerRadius - rim)))
    c = over(c, withAlpha(ink, 0.55f));
  const auto emblem = [&](float px, float py) {
    return emblemAt(t, (px - l.emblemX) / l.emblemHalf, (l.emblemY - py) / l.emblemHalf);
  };
  const float drop = l.emblemHalf * 0.06f;
  if (emblem(x - drop, y - drop * 1.5f).a > 0) c = over(c, {0, 0, 0, 0.3f});
  c = over(c, emblem(x, y));
  if (const auto& b = l.button; b && inRoundedRect(x - b->x, y - b->y, b->width, b->height, b->height * 0.5f))
    c = over(c, ink);
  return c;
}

class Font {
 public:
  explicit Font(const char* file) {
    std::ifstream in(file, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), {});
    if (data_.empty() || !stbtt_InitFont(&info_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
      throw std::runtime_error(std::string("cannot read the font ") + file + " (Debian package fonts-dejavu-core)");
  }

  // Sets text in the box's middle, as large as fits it, blending it over the picture.
  void draw(std::vector<Colour>& picture, int w, const std::string& text, const Box& box, const Colour& ink,
            const Colour& shadow) const {
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    // Capital height is about 0.73 of the ascent in this face; fit the capitals to the box.
    const float scale = std::min(box.height / (ascent * 0.73f), box.width / std::max(1.0f, advance(text)));
    const float left = box.x + (box.width - advance(text) * scale) * 0.5f;
    const float baseline = box.y + (box.height + ascent * 0.73f * scale) * 0.5f;
    const float offset = std::max(1.0f, ascent * scale * 0.05f);
    if (shadow.a > 0) blend(picture, w, text, scale, left + offset, baseline + offset, shadow);
    blend(picture, w, text, scale, left, baseline, ink);
  }

 private:
  float advance(const std::string& text) const {
    int total = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      int adv, lsb;
      stbtt_GetCodepointHMetrics(&info_, text[i], &adv, &lsb);
      total += adv;
      if (i + 1 < text.size()) total += stbtt_GetCodepointKernAdvance(&info_, text[i], text[i + 1]);
    }
    return float(total);
  }

  void blend(std::vector<Colour>& picture, int w, const std::string& text, float scale, float penX, float baseline,
             const Colour& ink) const {
    const int h = int(picture.size()) / w;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const float shiftX = penX - std::floor(penX), shiftY = baseline - std::floor(baseline);
      int x0, y0, x1, y1;
      stbtt_GetCodepointBitmapBoxSubpixel(&info_, text[i], scale, scale, shiftX, shiftY, &x0, &y0, &x1, &y1);
      std::vector<unsigned char> glyph(std::size_t(std::max(0, (x1 - x0) * (y1 - y0))));
      if (!glyph.empty())
        stbtt_MakeCodepointBitmapSubpixel(&info_, glyph.data(), x1 - x0, y1 - y0, x1 - x0, scale, scale, shiftX, shiftY,
                                          text[i]);
      for (int gy = 0; gy < y1 - y0; ++gy)
        for (int gx = 0; gx < x1 - x0; ++gx) {
          const int px = int(std::floor(penX)) + x0 + gx, py = int(std::floor(baseline)) + y0 + gy;
          if (px < 0 || py < 0 || px >= w || py >= h) continue;
          Colour& dst = picture[std::size_t(py * w + px)];
          if (dst.a > 0) dst = over(dst, withAlpha(ink, ink.a * glyph[std::size_t(gy * (x1 - x0) + gx)] / 255.0f));
        }
      int adv, lsb;
      stbtt_GetCodepointHMetrics(&info_, text[i], &adv, &lsb);
      penX += adv * scale;
      if (i + 1 < text.size()) penX += stbtt_GetCodepointKernAdvance(&info_, text[i], text[i + 1]) * scale;
    }
  }

  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
};

hs::Bitmap draw(const Title& t, const Size& s, const Font& font) {
  const int w = s.width * s.scale, h = s.height * s.scale;
  const Layout l = layoutFor(s, w, h);
  std::vector<Colour> picture(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Mean of premultiplied samples, so a half-covered edge pixel is half transparent.
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamplesPerSide; ++sy)
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
          const Colour c = shapesAt(t, l, w, h, x + (sx + 0.5f) / kSamplesPerSide, y + (sy + 0.5f) / kSamplesPerSide);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      picture[std::size_t(y * w + x)] = a > 0 ? Colour{r / a, g / a, b / a, a / (kSamplesPerSide * kSamplesPerSide)}
                                              : Colour{};
    }
  const Colour ink = colour(t.ink);
  const Colour shadow = luminance(ink) > 0.5f ? Colour{0, 0, 0, 0.45f} : withAlpha(colour({255, 255, 255, 255}), 0.35f);
  if (l.caption) font.draw(picture, w, t.caption, *l.caption, ink, shadow);
  if (const auto& b = l.button)
    font.draw(picture, w, "PLAY", {b->x, b->y + b->height * 0.3f, b->width, b->height * 0.4f}, colour(t.bottom), {});
  hs::Bitmap out(w, h);
  auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Colour& c = picture[std::size_t(y * w + x)];
      out.setPixel(x, y, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hs_promo_creatives OUTDIR\n");
    return 2;
  }
  const Font font(kFontFile);
  const std::filesystem::path out = std::filesystem::path(argv[1]) / "creatives";
  const std::filesystem::path defaults = std::filesystem::path(argv[1]) / "defaults";
  std::filesystem::create_directories(out);
  std::filesystem::create_directories(defaults);
  const Title house = {"Hoverstunt", "hoverstunt", "", {34, 46, 68, 255}, {16, 22, 36, 255}, {120, 140, 170, 255},
                       Emblem::badge, "MORE GAMES"};
  for (const Size& s : {kIcon, kSmallBanner, kRectangular, kInterstitial, kSmart})
    hs::savePng(draw(house, s, font), defaults / (std::string(s.type) + ".png"));
  const std::string store = "https://play.google.com/store/apps/details?id=";
  const std::vector<Title> titles = {
      {"Quarn Ember", "quarn-ember", "com.example.quarnember", {250, 140, 40, 255}, {170, 30, 20, 255},
       {255, 236, 180, 255}, Emblem::flame, "QUARN EMBER"},
      {"Velmo Parr", "velmo-parr", store + "com.example.velmoparr", {40, 190, 180, 255}, {20, 70, 110, 255},
       {230, 255, 250, 255}, Emblem::gem, "VELMO PARR"},
      {"Sablo Yard", "sablo-yard", "com.example.sabloyard", {235, 205, 120, 255}, {140, 95, 40, 255},
       {60, 35, 15, 255}, Emblem::pyramid, "SABLO YARD"},
      {"Torvik Lane", "torvik-lane", store + "com.example.torviklane", {150, 90, 220, 255}, {45, 20, 90, 255},
       {250, 220, 255, 255}, Emblem::wheel, "TORVIK LANE"},
  };
  const std::vector<std::string> everywhere = {"MAIN_MENU", "MODE_SELECTION", "CAR_SELECTION", "LEVEL_FAIL",
                                               "LEVEL_COMPLETE", "LEVEL_PAUSE", "SETTING", "QUIT"};
  struct Entry {
    int title;
    Size size;
    int priority;
    std::vector<std::string> screens;
    int duration;
  };
  const std::vector<Entry> entries = {
      {0, kIcon, 1, everywhere, 4},
      {1, kIcon, 2, everywhere, 4},
      {2, kIcon, 3, {"MAIN_MENU", "LEVEL_COMPLETE", "LEVEL_FAIL"}, 4},
      {3, kIcon, 4, {"MAIN_MENU", "CAR_SELECTION", "QUIT"}, 4},
      {1, kSmallBanner, 1, everywhere, 6},
      {3, kSmallBanner, 2, {"MAIN_MENU", "LEVEL_PAUSE"}, 6},
      {0, kRectangular, 1, {"LEVEL_PAUSE", "LEVEL_COMPLETE", "LEVEL_FAIL"}, 8},
      {2, kRectangular, 2, {"LEVEL_COMPLETE", "QUIT"}, 8},
      {3, kInterstitial, 1, {"LEVEL_COMPLETE", "QUIT"}, 5},
      {0, kInterstitial, 2, {"MODE_SELECTION"}, 5},
      {2, kSmart, 1, everywhere, 6},
      {1, kSmart, 2, {"SETTING", "MAIN_MENU"}, 6},
  };

  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Entry& e : entries) {
    const Title& t = titles[std::size_t(e.title)];
    const std::string file = t.slug + "-" + e.size.type + ".png";
    hs::savePng(draw(t, e.size, font), out / file);
    list.push_back({{"priority", e.priority}, {"title", t.name}, {"file", file}, {"link", t.link},
                    {"type", e.size.type}, {"screen", e.screens}, {"duration", e.duration}});
  }
  std::ofstream(out / "catalogue.json") << nlohmann::ordered_json{{"UTM_Data", list}}.dump(2) << '\n';
  std::printf("%zu creatives in %s\n", entries.size(), out.string().c_str());
  return 0;
} catch (const std::exception& e) {
  std::fprintf(stderr, "hs_promo_creatives: %s\n", e.what());
  return 1;
}
