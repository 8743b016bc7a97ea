// The sky's cloud picture: it must tile without a seam, since the sky repeats it across the
// layer, and each channel must add detail over the one before.

#include "engine/render/cloud_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hs::test {
namespace {

constexpr int kSize = 128;
const Bitmap& layer() {
  static const Bitmap made = cloudLayer(kSize, 4);
  return made;
}

float value(int x, int y, int channel) {
  return float(layer().pixel((x + kSize) % kSize, (y + kSize) % kSize)[std::size_t(channel)]) / 255.0f;
}

// Mean step between horizontal neighbours in column x and x + 1.
float stepAfterColumn(int x, int channel) {
  float sum = 0.0f;
  for (int y = 0; y < kSize; ++y) sum += std::abs(value(x + 1, y, channel) - value(x, y, channel));
  return sum / float(kSize);
}

float stepAfterRow(int y, int channel) {
  float sum = 0.0f;
  for (int x = 0; x < kSize; ++x) sum += std::abs(value(x, y + 1, channel) - value(x, y, channel));
  return sum / float(kSize);
}

TEST(CloudLayer, WrapsWithoutASeamInEveryChannel) {
  for (int channel = 0; channel < 4; ++channel) {
    float typical = 0.0f;
    for (int i = 0; i < kSize - 1; ++i) typical = std::max(typical, std::max(stepAfterColumn(i, channel), stepAfterRow(i, channel)));
    EXPECT_LE(stepAfterColumn(kSize - 1, channel), typical * 1.01f) << "seam from the right edge, channel " << channel;
    EXPECT_LE(stepAfterRow(kSize - 1, channel), typical * 1.01f) << "seam from the bottom edge, channel " << channel;
  }
}

// Finer detail shows as a larger share of the picture's variation between neighbours.
TEST(CloudLayer, EachChannelAddsFinerDetailToTheSameCloudsAndKeepsTheRange) {
  float previousShare = 0.0f;
  for (int channel = 0; channel < 4; ++channel) {
    float step = 0.0f, sum = 0.0f, squares = 0.0f, lo = 1.0f, hi = 0.0f, fromPrevious = 0.0f;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float v = value(x, y, channel);
        step += std::abs(value(x + 1, y, channel) - v);
        sum += v;
        squares += v * v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        if (channel > 0) fromPrevious += std::abs(v - value(x, y, channel - 1));
      }
    const float n = float(kSize * kSize), spread = std::sqrt(squares / n - (sum / n) * (sum / n));
    const float share = step / n / spread;
    EXPECT_GT(share, previousShare * 1.08f) << "channel " << channel << " is no finer than the one before";
    previousShare = share;
    if (channel > 0) {
      EXPECT_LT(fromPrevious / n, spread) << "channel " << channel << " shows other clouds";
    }
    // The sky's cover threshold runs from about 0.5 to 0.85: both clear and thick sky must occur.
    EXPECT_LT(lo, 0.35f) << "channel " << channel;
    EXPECT_GT(hi, 0.7f) << "channel " << channel;
  }
}

}  // namespace
}  // namespace hs::test
