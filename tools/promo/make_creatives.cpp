// Draws the promotion creatives of our sibling titles and writes the server's catalogue:
//
//   hs_promo_creatives OUTDIR      (content/promo)
//
// One picture per creative, in the size of its type, each title in its own colours and
// emblem, so a screenshot shows at once which creative a slot holds: OUTDIR/creatives/, with
// catalogue.json listing them in the order the server sends them ("file" is the picture's
// name there). OUTDIR/defaults/ holds the slots' own pictures, one per type, in the menus' dark
// blue with a pale emblem, shown while there is no creative: quiet enough to sit in a menu
// unnoticed, told apart from every title's colours.

#include "engine/render/bitmap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Rgba = std::array<std::uint8_t, 4>;

struct Title {
  std::string name;     // shown to players
  std::string slug;     // in file names
  std::string link;     // a bare package id or a store link
  Rgba top, bottom, ink;
  int emblem;           // 0 disc, 1 diamond, 2 triangle, 3 rings
};

struct Size {
  const char* type;     // as the server names it
  int width, height;
};

constexpr Size kIcon{"icon", 128, 128};
constexpr Size kSmallBanner{"smallbanner", 320, 50};
constexpr Size kRectangular{"rectangularbanner", 300, 250};
constexpr Size kInterstitial{"interstitial", 320, 480};
constexpr Size kSmart{"smartbanner", 728, 90};

std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) { return std::uint8_t(std::lround(a + (b - a) * t)); }

bool inEmblem(int emblem, float x, float y) {  // x, y in [-1, 1]
  const float r = std::sqrt(x * x + y * y);
  switch (emblem) {
    case 0: return r < 0.8f;
    case 1: return std::abs(x) + std::abs(y) < 0.85f;
    case 2: return y > -0.7f && y < 0.75f && std::abs(x) < (y + 0.7f) * 0.6f;
    default: return (r < 0.85f && r > 0.6f) || r < 0.3f;
  }
}

hs::Bitmap draw(const Title& t, const Size& s) {
  hs::Bitmap b(s.width, s.height);
  const int side = std::min(s.width, s.height);
  const float cx = s.width > s.height ? side * 0.6f : s.width * 0.5f;
  const float cy = s.width > s.height ? s.height * 0.5f : s.height * 0.4f;
  const float half = side * 0.4f;
  for (int y = 0; y < s.height; ++y) {
    const float v = float(y) / float(std::max(1, s.height - 1));
    for (int x = 0; x < s.width; ++x) {
      Rgba c = {mix(t.top[0], t.bottom[0], v), mix(t.top[1], t.bottom[1], v), mix(t.top[2], t.bottom[2], v), 255};
      // Diagonal speed stripes across banners, so wide creatives read as ours too.
      if (s.width > s.height && ((x + y * 2) / 18) % 4 == 0 && x > side * 1.3f) c = {mix(c[0], t.ink[0], 0.35f), mix(c[1], t.ink[1], 0.35f), mix(c[2], t.ink[2], 0.35f), 255};
      if (inEmblem(t.emblem, (x - cx) / half, (cy - y) / half)) c = t.ink;
      const int border = std::max(2, side / 32);
      if (x < border || y < border || x >= s.width - border || y >= s.height - border) c = t.ink;
      b.setPixel(x, y, c);
    }
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hs_promo_creatives OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::path(argv[1]) / "creatives";
  const std::filesystem::path defaults = std::filesystem::path(argv[1]) / "defaults";
  std::filesystem::create_directories(out);
  std::filesystem::create_directories(defaults);
  const Title house = {"Hoverstunt", "hoverstunt", "", {34, 46, 68, 255}, {16, 22, 36, 255}, {120, 140, 170, 255}, 1};
  for (const Size& s : {kIcon, kSmallBanner, kRectangular, kInterstitial, kSmart})
    hs::savePng(draw(house, s), defaults / (std::string(s.type) + ".png"));
  const std::string store = "https://play.google.com/store/apps/details?id=";
  const std::vector<Title> titles = {
      {"Quarn Ember", "quarn-ember", "com.example.quarnember", {250, 140, 40, 255}, {170, 30, 20, 255}, {255, 236, 180, 255}, 0},
      {"Velmo Parr", "velmo-parr", store + "com.example.velmoparr", {40, 190, 180, 255}, {20, 70, 110, 255}, {230, 255, 250, 255}, 1},
      {"Sablo Yard", "sablo-yard", "com.example.sabloyard", {235, 205, 120, 255}, {140, 95, 40, 255}, {60, 35, 15, 255}, 2},
      {"Torvik Lane", "torvik-lane", store + "com.example.torviklane", {150, 90, 220, 255}, {45, 20, 90, 255}, {250, 220, 255, 255}, 3},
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
    hs::savePng(draw(t, e.size), out / file);
    list.push_back({{"priority", e.priority}, {"title", t.name}, {"file", file}, {"link", t.link},
                    {"type", e.size.type}, {"screen", e.screens}, {"duration", e.duration}});
  }
  std::ofstream(out / "catalogue.json") << nlohmann::ordered_json{{"UTM_Data", list}}.dump(2) << '\n';
  std::printf("%zu creatives in %s\n", entries.size(), out.string().c_str());
  return 0;
}
