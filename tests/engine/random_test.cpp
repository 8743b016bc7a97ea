/*
 * Checks the seeded random generator and the two shared streams built on it. The sequence tests
 * draw through one helper that mixes the kinds of draw and compare whole lists, so a change in any
 * of those mappings shows up. The distribution tests count many draws from a fixed seed against
 * loose limits, which makes their outcome repeatable. The stream tests reseed both global streams
 * before comparing, since those keep their position between calls.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace hs {
namespace {

// A mix of every kind of draw, so that a sequence check covers all the mappings.
std::vector<float> drawMixed(Random& random) {
  // Collects 20 rounds of six draws, 120 floats. The order of the calls is part of the result,
  // because each draw moves the generator on from where the last one left it.
  std::vector<float> out;
  for (int i = 0; i < 20; ++i) {
    // The integers from -50 to 49 are exact as floats, so comparing lists loses nothing.
    out.push_back(float(random.range(-50, 50)));
    out.push_back(random.range(-2.0f, 3.0f));
    out.push_back(random.value());
    out.push_back(random.insideUnitSphere().x);
    out.push_back(random.onUnitSphere().y);
    out.push_back(random.insideUnitCircle().x);
  }
  return out;
}

TEST(Random, SameSeedGivesTheSameSequence) {
  Random a(77), b(77), other(78);
  EXPECT_EQ(drawMixed(a), drawMixed(b));
  EXPECT_NE(drawMixed(a), drawMixed(other));
}

TEST(Random, ReseedingRestartsTheSequence) {
  Random random(5);
  const std::vector<float> first = drawMixed(random);
  // The generator is 120 values into its sequence by now; seeding must discard that position
  // completely.
  random.seed(5);
  EXPECT_EQ(drawMixed(random), first);
}

// Replays and seeded tracks depend on these exact numbers. If this fails, the engine or a
// mapping changed, and every recorded seed now plays out differently.
TEST(Random, KnownSeedGivesTheKnownSequence) {
  Random random(12345);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(random.range(0, 1000));
  EXPECT_EQ(ints, (std::vector<int>{346, 521, 285, 954, 996, 45, 608, 236}));
  EXPECT_FLOAT_EQ(random.value(), 0.115677953f);
  EXPECT_FLOAT_EQ(random.value(), 0.56085211f);
  EXPECT_FLOAT_EQ(random.value(), 0.389162242f);
}

TEST(Random, IntegerRangeHitsEveryValueAndNeverTheUpperBound) {
  Random random(1);
  // One slot for each value from -3 to 3, indexed by v + 3. The two ASSERTs come before the
  // increment because a value outside the range would index outside the vector.
  std::vector<int> hits(7, 0);
  for (int i = 0; i < 7000; ++i) {
    const int v = random.range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    ++hits[v + 3];
  }
  // An even spread gives about 1000 hits a value, with a standard deviation near 29, so 800 fails
  // only for a real bias or a missing value.
  for (int count : hits) EXPECT_GT(count, 800);
}

TEST(Random, IntegerRangeCoversTheWholeIntSpan) {
  // The span of INT_MIN..INT_MAX does not fit in an int.
  Random random(2);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 100; ++i) {
    const int v = random.range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

// A reversed integer range gives its first argument, as an empty one does. Floats differ: the next
// test expects reversed bounds to be spanned.
TEST(Random, EmptyRangesGiveTheLowerBound) {
  Random random(3);
  EXPECT_EQ(random.range(5, 5), 5);
  EXPECT_EQ(random.range(5, 2), 5);
  EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatRangeStaysWithinAndReachesBothEnds) {
  Random random(4);
  struct Bounds {
    float first, second, low, high;
  };
  for (const Bounds& b : {Bounds{0.1f, 0.3f, 0.1f, 0.3f}, Bounds{3.0f, -1.0f, -1.0f, 3.0f}}) {
    // Each extreme starts at the opposite end, so the first draw already replaces or matches it.
    float lowest = b.high, highest = b.low;
    for (int i = 0; i < 10000; ++i) {
      const float v = random.range(b.first, b.second);
      ASSERT_GE(v, b.low);
      ASSERT_LE(v, b.high);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    // Within one percent of the span: 0.002 for 0.1 to 0.3, and 0.04 for -1 to 3.
    const float reach = (b.high - b.low) * 0.01f;
    EXPECT_LT(lowest, b.low + reach);
    EXPECT_GT(highest, b.high - reach);
  }
}

TEST(Random, ChanceHonoursItsProbability) {
  Random random(6);
  int never = 0, always = 0, quarter = 0;
  for (int i = 0; i < 10000; ++i) {
    // Each bool adds 0 or 1. Probabilities 0 and 1 must hold exactly, while a quarter is allowed
    // 200 either side of 2500, over four standard deviations.
    never += random.chance(0.0f);
    always += random.chance(1.0f);
    quarter += random.chance(0.25f);
  }
  EXPECT_EQ(never, 0);
  EXPECT_EQ(always, 10000);
  EXPECT_NEAR(quarter, 2500, 200);
}

TEST(Random, GeometricDrawsFillTheirShapeOnAllSides) {
  Random random(8);
  int sphereOctants[8] = {}, circleQuadrants[4] = {};
  for (int i = 0; i < 4000; ++i) {
    const Vec3 inside = random.insideUnitSphere();
    ASSERT_LE(glm::length(inside), 1.0f);
    // The signs form a three-bit index: a point with x and z positive and y negative counts in
    // slot 1 + 4 = 5.
    ++sphereOctants[(inside.x > 0) + 2 * (inside.y > 0) + 4 * (inside.z > 0)];
    const Vec2 disc = random.insideUnitCircle();
    ASSERT_LE(glm::length(disc), 1.0f);
    ++circleQuadrants[(disc.x > 0) + 2 * (disc.y > 0)];
    ASSERT_NEAR(glm::length(random.onUnitSphere()), 1.0f, 1e-6f);
  }
  // Even filling gives about 500 points an octant and 1000 a quadrant; a shape missing one side
  // would leave a slot near zero.
  for (int count : sphereOctants) EXPECT_GT(count, 350);
  for (int count : circleQuadrants) EXPECT_GT(count, 800);
}

TEST(RandomStreams, OneSeedReplaysBothStreamsAndEachDrawsAlone) {
  seedRandomStreams(99);
  const std::vector<float> presentation = drawMixed(presentationRandom());
  // The simulation stream follows the given seed directly, matching a plain generator seeded with
  // 99, even though the presentation stream has already drawn.
  Random expected(99);
  EXPECT_EQ(drawMixed(simulationRandom()), drawMixed(expected));

  // Drawing from one stream leaves the other where it was: reseeded, the simulation stream
  // gives the same numbers whether the presentation stream drew first or not.
  seedRandomStreams(99);
  const std::vector<float> simulation = drawMixed(simulationRandom());
  EXPECT_EQ(drawMixed(presentationRandom()), presentation);
  EXPECT_NE(presentation, simulation);

  seedRandomStreams(100);
  // The presentation stream must depend on the seed too, and not only differ from the simulation
  // stream.
  EXPECT_NE(drawMixed(presentationRandom()), presentation);
  EXPECT_NE(&simulationRandom(), &presentationRandom());
}

}  // namespace
}  // namespace hs
