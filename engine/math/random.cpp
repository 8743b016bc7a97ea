#include "engine/math/random.h"

#include <algorithm>

namespace hs {
namespace {

// value() draws from this many equal steps, plus the end point. 2^24 is what a float's
// mantissa holds exactly, so every step is a distinct float and none is favoured.
constexpr std::uint64_t kUnitSteps = std::uint64_t{1} << 24;

constexpr std::uint64_t kDefaultSeed = 0x9e3779b97f4a7c15;

// The presentation stream's seed: the simulation seed through a SplitMix64 round, so that
// it does not run alongside the simulation stream and neighbouring seeds give unrelated ones.
std::uint64_t presentationSeed(std::uint64_t seed) {
  std::uint64_t z = seed + 0x9e3779b97f4a7c15;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::seed(std::uint64_t seed) { engine_.seed(seed); }

std::uint64_t Random::below(std::uint64_t bound) {
  // Plain modulo would favour small results; drawing again from the short final stretch
  // of the 64-bit range removes the bias. (2^64 - bound) % bound is that stretch's length.
  const std::uint64_t rejectBelow = (0 - bound) % bound;
  while (true) {
    const std::uint64_t draw = engine_();
    if (draw >= rejectBelow) return draw % bound;
  }
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = std::uint64_t(std::int64_t{maxExclusive} - minInclusive);
  return int(std::int64_t{minInclusive} + std::int64_t(below(span)));
}

float Random::range(float minInclusive, float maxInclusive) {
  const float v = lerpUnclamped(minInclusive, maxInclusive, value());
  // Rounding in the lerp can land a hair outside the bounds.
  return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::value() { return float(below(kUnitSteps + 1)) / float(kUnitSteps); }

bool Random::chance(float p) { return float(below(kUnitSteps)) < p * float(kUnitSteps); }

Vec2 Random::insideUnitCircle() {
  // Rejection keeps the density even; squashing a square onto the disc would not.
  // Braces fix the order of the draws, which a constructor call's parentheses would not.
  while (true) {
    const Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::insideUnitSphere() {
  while (true) {
    const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::onUnitSphere() {
  while (true) {
    const Vec3 p = insideUnitSphere();
    // Points near the centre have no direction worth normalising.
    if (glm::dot(p, p) > 1e-6f) return glm::normalize(p);
  }
}

Random& simulationRandom() {
  static Random random(kDefaultSeed);
  return random;
}

Random& presentationRandom() {
  static Random random(presentationSeed(kDefaultSeed));
  return random;
}

void seedRandomStreams(std::uint64_t seed) {
  simulationRandom().seed(seed);
  presentationRandom().seed(presentationSeed(seed));
}

}  // namespace hs
