// Paints the track and scenery textures into content/textures/ from code, so every pixel has
// a recipe and nothing is downloaded:
//   hs_texture_maker content/textures
// Every texture tiles seamlessly; noise is periodic over the image. Surfaces that content
// tints (grass, walls, ramps, crates) are painted light, so the material colour decides the
// hue and the texture only adds detail.

#include "engine/math/math.h"
#include "engine/render/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using hs::Bitmap;
using hs::Vec3;

// Integer hash to [0, 1): the same picture on every machine.
float hash(int x, int y, int seed) {
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return float(h & 0xffffff) / float(0x1000000);
}

// Value noise with `cells` cells across the unit square, wrapping at its edges.
float noise(float u, float v, int cells, int seed) {
  float x = u * float(cells), y = v * float(cells);
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  fx = fx * fx * (3.0f - 2.0f * fx);
  fy = fy * fy * (3.0f - 2.0f * fy);
  auto at = [&](int i, int j) { return hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves from coarse to fine, 0 to 1.
float fbm(float u, float v, int cells, int octaves, int seed) {
  float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * noise(u, v, cells << i, seed + i);
    total += amplitude;
    amplitude *= 0.5f;
  }
  return sum / total;
}

// Sharp stripes smoothed over about a pixel, so the mip chain starts clean.
float band(float t, float from, float to, float pixel) {
  return std::clamp((t - from) / pixel + 0.5f, 0.0f, 1.0f) * std::clamp((to - t) / pixel + 0.5f, 0.0f, 1.0f);
}

Vec3 mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Bitmap paint(int size, const std::function<Vec3(float u, float v, float pixel)>& colourAt) {
  Bitmap b(size, size);
  const float pixel = 1.0f / float(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Vec3 c = glm::clamp(colourAt((float(x) + 0.5f) * pixel, (float(y) + 0.5f) * pixel, pixel), 0.0f, 1.0f);
      b.setPixel(x, y, {std::uint8_t(std::lround(c.x * 255.0f)), std::uint8_t(std::lround(c.y * 255.0f)),
                        std::uint8_t(std::lround(c.z * 255.0f)), 255});
    }
  return b;
}

// Across u the whole road's width: kerbs at both sides, a white edge line inside each, and
// dashed lane lines splitting three lanes. Along v one tile of the road's length: two dashes.
Vec3 road(float u, float v, float pixel) {
  float grain = fbm(u, v, 16, 4, 1) * 0.6f + hash(int(u * 512.0f), int(v * 512.0f), 7) * 0.4f;
  float patches = fbm(u, v, 4, 2, 3);
  Vec3 c = Vec3(0.23f, 0.24f, 0.26f) * (0.8f + 0.35f * grain) * (0.9f + 0.2f * patches);
  // Darker where wheels wear the lanes in.
  for (float lane : {1.0f / 6.0f, 0.5f, 5.0f / 6.0f})
    c *= 1.0f - 0.08f * band(std::abs(u - lane), -1.0f, 0.05f, 0.06f);
  float edge = std::min(u, 1.0f - u);
  Vec3 paint = Vec3(0.93f, 0.93f, 0.9f) * (0.92f + 0.1f * grain);
  c = mix(c, paint, band(edge, 0.05f, 0.062f, pixel));
  float dash = band(std::fmod(v * 2.0f, 1.0f), 0.0f, 0.55f, pixel * 2.0f);
  for (float line : {1.0f / 3.0f, 2.0f / 3.0f}) c = mix(c, paint, dash * band(std::abs(u - line), -1.0f, 0.006f, pixel));
  // Kerbs: red and white blocks, four to the tile, with a dark seam between.
  float block = std::fmod(v * 8.0f, 2.0f);
  Vec3 kerb = block < 1.0f ? Vec3(0.85f, 0.12f, 0.1f) : Vec3(0.95f, 0.95f, 0.93f);
  kerb *= 1.0f - 0.35f * band(std::fmod(v * 8.0f, 1.0f), -1.0f, 0.04f, pixel * 8.0f);
  return mix(c, kerb * (0.93f + 0.08f * grain), band(edge, -1.0f, 0.038f, pixel));
}

Vec3 grass(float u, float v, float) {
  float large = fbm(u, v, 4, 3, 11), fine = fbm(u, v, 32, 2, 17), blade = hash(int(u * 256.0f), int(v * 256.0f), 5);
  Vec3 light(1.0f, 1.0f, 0.92f), dark(0.72f, 0.82f, 0.62f), dry(1.0f, 0.93f, 0.7f);
  Vec3 c = mix(dark, light, large);
  c = mix(c, dry, std::clamp((fine - 0.62f) * 4.0f, 0.0f, 1.0f) * 0.5f);
  return c * (0.9f + 0.12f * blade);
}

// A concrete barrier panel a wall's height tall: a dark foot, a painted band, seams between
// panels and a little weathering.
Vec3 wall(float u, float v, float pixel) {
  float grime = fbm(u, v, 8, 4, 21);
  Vec3 c = Vec3(0.93f) * (0.86f + 0.14f * grime);
  c = mix(c, Vec3(0.35f), band(v, -1.0f, 0.12f, pixel));
  c = mix(c, Vec3(1.0f), band(v, 0.55f, 0.8f, pixel) * 0.8f);
  c *= 1.0f - 0.5f * band(std::min(u, 1.0f - u), -1.0f, 0.012f, pixel);
  c *= 1.0f - 0.25f * band(1.0f - v, -1.0f, 0.03f, pixel);
  return c;
}

// Chevrons pointing up the ramp between two hazard borders; tinted by the ramp's colour.
Vec3 ramp(float u, float v, float pixel) {
  float grain = fbm(u, v, 16, 3, 31);
  Vec3 light = Vec3(1.0f) * (0.9f + 0.1f * grain), dark = Vec3(0.16f) * (0.8f + 0.3f * grain);
  float edge = std::min(u, 1.0f - u);
  if (edge < 0.08f) {
    float stripe = std::fmod((u + v) * 10.0f, 1.0f);
    return mix(light, dark, band(stripe, 0.0f, 0.5f, pixel * 10.0f));
  }
  float chevron = std::fmod(v * 2.0f + std::abs(u - 0.5f) * 1.4f, 1.0f);
  float shape = band(chevron, 0.0f, 0.28f, pixel * 2.0f) * band(std::abs(u - 0.5f), -1.0f, 0.3f, pixel);
  return mix(light, dark, shape);
}

// A boost strip drawn added over the road: black adds nothing, so the asphalt and its lanes
// show between bright chevrons pointing down the road and two thin edge lines.
Vec3 nitroStrip(float u, float v, float pixel) {
  float edge = band(std::min(u, 1.0f - u), 0.03f, 0.07f, pixel);
  // v grows towards the driver on the road's top face, so the arms trail back from the tip.
  float chevron = std::fmod(v * 2.0f + 2.0f - std::abs(u - 0.5f) * 1.4f, 1.0f);
  float shape = band(chevron, 0.0f, 0.13f, pixel * 2.0f) * band(std::abs(u - 0.5f), -1.0f, 0.34f, pixel);
  return Vec3(std::max(edge * 0.6f, shape * 0.7f));
}

Vec3 crate(float u, float v, float pixel) {
  float grain = fbm(u * 0.25f, v, 32, 3, 41) * 0.7f + fbm(u, v, 8, 2, 43) * 0.3f;
  Vec3 c = Vec3(1.0f, 0.93f, 0.82f) * (0.78f + 0.28f * grain);
  // Planks, then the frame and its diagonal brace drawn darker over them.
  c *= 1.0f - 0.45f * band(std::fmod(v * 4.0f, 1.0f), -1.0f, 0.03f, pixel * 4.0f);
  float frame = std::max(band(std::min(u, 1.0f - u), -1.0f, 0.12f, pixel), band(std::min(v, 1.0f - v), -1.0f, 0.12f, pixel));
  float brace = band(std::abs(u - v), -1.0f, 0.07f, pixel);
  c = mix(c, c * 0.72f, std::max(frame, brace));
  return c;
}

Vec3 chequer(float u, float v, float) {
  int cells = 8;
  bool dark = ((int(u * float(cells)) + int(v * float(cells))) & 1) != 0;
  return dark ? Vec3(0.08f) : Vec3(0.96f);
}

// Bark and rock: light, streaked one way, for the material colour to tint.
Vec3 bark(float u, float v, float) {
  float streak = fbm(u, v * 0.125f, 16, 3, 51);
  return Vec3(1.0f, 0.95f, 0.88f) * (0.6f + 0.45f * streak);
}

Vec3 rock(float u, float v, float) {
  float n = fbm(u, v, 4, 5, 61), cracks = std::abs(fbm(u, v, 8, 2, 67) - 0.5f);
  return Vec3(1.0f) * (0.7f + 0.35f * n) * (cracks < 0.03f ? 0.7f : 1.0f);
}

Vec3 leaves(float u, float v, float) {
  float clumps = fbm(u, v, 8, 3, 71), speck = hash(int(u * 256.0f), int(v * 256.0f), 73);
  return Vec3(0.95f, 1.0f, 0.9f) * (0.65f + 0.4f * clumps) * (0.9f + 0.15f * speck);
}

// Ripples: two sets of wavy crests crossing over a gentle swell, light so that the material
// colour decides the water's hue. The crests' wobble is periodic noise, so the tile wraps.
Vec3 water(float u, float v, float) {
  constexpr float kTurn = 6.2831853f;
  float swell = fbm(u, v, 4, 3, 81);
  float wobbleA = fbm(u, v, 4, 2, 83), wobbleB = fbm(u, v, 4, 2, 87);
  float crestA = std::pow(0.5f + 0.5f * std::sin(kTurn * (5.0f * v + 2.0f * wobbleA)), 10.0f);
  float crestB = std::pow(0.5f + 0.5f * std::sin(kTurn * (3.0f * u + 2.0f * v + 2.0f * wobbleB)), 14.0f);
  return Vec3(0.78f, 0.86f, 0.92f) * (0.86f + 0.16f * swell) + Vec3(0.22f, 0.16f, 0.1f) * (crestA * 0.7f + crestB);
}

// A steel drum's side, wrapped once round it: two rolled hoops, a painted band between them
// for the material colour to tint, and scuffs where the paint has worn to bare metal.
Vec3 barrel(float u, float v, float pixel) {
  float wear = fbm(u, v, 8, 4, 81), scratch = fbm(u * 4.0f, v * 0.25f, 16, 2, 83);
  Vec3 c = Vec3(0.96f) * (0.85f + 0.15f * wear);
  c = mix(c, Vec3(0.62f, 0.64f, 0.66f), std::clamp((scratch - 0.7f) * 6.0f, 0.0f, 1.0f));
  for (float hoop : {0.3f, 0.7f}) {
    float ridge = band(std::abs(v - hoop), -1.0f, 0.03f, pixel);
    c = mix(c, c * 0.55f, ridge);
    c *= 1.0f + 0.25f * band(std::abs(v - hoop - 0.035f), -1.0f, 0.008f, pixel);
  }
  c *= 1.0f - 0.35f * band(std::min(v, 1.0f - v), -1.0f, 0.04f, pixel);
  return c;
}

// Black and yellow warning stripes, painted in their own colours (the material stays white).
Vec3 hazard(float u, float v, float pixel) {
  float grime = fbm(u, v, 8, 3, 91);
  float stripe = band(std::fmod(u + v, 0.5f), 0.0f, 0.25f, pixel * 2.0f);
  Vec3 c = mix(Vec3(0.1f, 0.1f, 0.1f), Vec3(0.98f, 0.78f, 0.08f), stripe);
  return c * (0.82f + 0.18f * grime);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hs_texture_maker OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  struct Recipe {
    const char* file;
    int size;
    Vec3 (*colourAt)(float, float, float);
  };
  const Recipe recipes[] = {{"road.png", 512, road},  {"grass.png", 256, grass},     {"wall.png", 256, wall},
                            {"ramp.png", 256, ramp},   {"crate.png", 128, crate},     {"chequer.png", 64, chequer},
                            {"bark.png", 64, bark},    {"rock.png", 128, rock},       {"leaves.png", 128, leaves},
                            {"water.png", 256, water},
                            {"barrel.png", 128, barrel}, {"hazard.png", 128, hazard}, {"nitro-strip.png", 128, nitroStrip}};
  try {
    std::filesystem::create_directories(folder);
    for (const Recipe& r : recipes) {
      hs::savePng(paint(r.size, r.colourAt), folder / r.file);
      std::printf("painted %s\n", (folder / r.file).c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hs_texture_maker: %s\n", e.what());
    return 1;
  }
  return 0;
}
