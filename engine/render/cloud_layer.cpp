#include "engine/render/cloud_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace hs {

namespace {

constexpr int kLayers = 4;

// 0 to 1 for a lattice point of a layer.
float latticeValue(int x, int y, int layer) {
  std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ std::uint32_t(layer) * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return float(h & 0xffffff) / float(0xffffff);
}

std::uint8_t toByte(float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Where one axis of the picture falls on one layer's lattice: for each texel, the two lattice
// columns (or rows) around it, wrapped, and the smoothed fraction between them.
struct LatticeAxis {
  std::vector<int> low, high;
  std::vector<float> blend;
  LatticeAxis(int size, int period, float shift) : low(std::size_t(size)), high(std::size_t(size)), blend(std::size_t(size)) {
    const float scale = float(period) / float(size);
    for (int i = 0; i < size; ++i) {
      const float at = float(i) * scale + shift, cell = std::floor(at);
      const int index = int(cell);
      const float t = at - cell;
      low[std::size_t(i)] = index % period;
      high[std::size_t(i)] = (index + 1) % period;
      blend[std::size_t(i)] = t * t * (3.0f - 2.0f * t);
    }
  }
};

// One layer of value noise: its lattice hashed once, then each texel a smoothed blend of the
// four lattice values around it. The hash per texel cost most of a level's first frame.
struct NoiseLayer {
  int period;
  std::vector<float> lattice;  // period * period, row by row
  LatticeAxis xs, ys;
  NoiseLayer(int size, int period, int layer)
      : period(period), lattice(std::size_t(period) * std::size_t(period)),
        xs(size, period, 0.37f * float(layer)), ys(size, period, 0.61f * float(layer)) {
    for (int y = 0; y < period; ++y)
      for (int x = 0; x < period; ++x) lattice[std::size_t(y * period + x)] = latticeValue(x, y, layer);
  }
  float at(int x, int y) const {
    const std::size_t ux = std::size_t(x), uy = std::size_t(y);
    const float* top = &lattice[std::size_t(ys.low[uy] * period)];
    const float* bottom = &lattice[std::size_t(ys.high[uy] * period)];
    const float a = top[xs.low[ux]], b = top[xs.high[ux]], c = bottom[xs.low[ux]], d = bottom[xs.high[ux]];
    const float tx = xs.blend[ux], ty = ys.blend[uy];
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
  }
};

}  // namespace

Bitmap cloudLayer(int size, int cells) {
  // Each layer twice as fine, half as strong, and shifted so that lattice points do not line
  // up between layers.
  std::vector<NoiseLayer> layers;
  for (int i = 0, period = cells; i < kLayers; ++i, period *= 2) layers.emplace_back(size, period, i);
  Bitmap picture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float sum = 0.0f, total = 0.0f, amplitude = 0.5f;
      std::array<std::uint8_t, 4> summed{};
      for (int i = 0; i < kLayers; ++i) {
        sum += amplitude * layers[std::size_t(i)].at(x, y);
        total += amplitude;
        summed[std::size_t(i)] = toByte(sum / total);
        amplitude *= 0.5f;
      }
      picture.setPixel(x, y, summed);
    }
  return picture;
}

}  // namespace hs
