#include "engine/render/cloud_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hs {

namespace {

constexpr int kLayers = 4;

// 0 to 1 for a lattice point, the lattice wrapping every `period` points.
float latticeValue(int x, int y, int period, int layer) {
  std::uint32_t h = std::uint32_t((x % period + period) % period) * 0x8da6b343u ^
                    std::uint32_t((y % period + period) % period) * 0xd8163841u ^ std::uint32_t(layer) * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return float(h & 0xffffff) / float(0xffffff);
}

float valueNoise(float x, float y, int period, int layer) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  const float a = latticeValue(ix, iy, period, layer), b = latticeValue(ix + 1, iy, period, layer);
  const float c = latticeValue(ix, iy + 1, period, layer), d = latticeValue(ix + 1, iy + 1, period, layer);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

std::uint8_t toByte(float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Bitmap cloudLayer(int size, int cells) {
  Bitmap layer(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Each layer twice as fine, half as strong, and shifted so that lattice points do not
      // line up between layers.
      float sum = 0.0f, total = 0.0f, amplitude = 0.5f;
      int period = cells;
      std::array<std::uint8_t, 4> summed{};
      for (int i = 0; i < kLayers; ++i) {
        const float scale = float(period) / float(size);
        sum += amplitude * valueNoise(float(x) * scale + 0.37f * float(i), float(y) * scale + 0.61f * float(i),
                                      period, i);
        total += amplitude;
        summed[std::size_t(i)] = toByte(sum / total);
        amplitude *= 0.5f;
        period *= 2;
      }
      layer.setPixel(x, y, summed);
    }
  return layer;
}

}  // namespace hs
