#pragma once
// Seedable random numbers that come out the same on every platform and compiler, so that a
// run replays from its seed. The engine is std::mt19937_64, whose output the C++ standard
// pins down; the mapping to ranges is our own because std's distributions are not pinned.

#include "engine/math/math.h"

#include <cstdint>
#include <random>

namespace hs {

class Random {
 public:
  explicit Random(std::uint64_t seed);
  void seed(std::uint64_t seed);

  // Every integer in [minInclusive, maxExclusive) equally likely; minInclusive when the
  // range is empty.
  int range(int minInclusive, int maxExclusive);
  // Between the bounds, both included, in either order.
  float range(float minInclusive, float maxInclusive);
  float value();          // [0, 1], both included
  bool chance(float p);   // true with probability p: never for p <= 0, always for p >= 1

  Vec2 insideUnitCircle();
  Vec3 insideUnitSphere();
  Vec3 onUnitSphere();

 private:
  std::uint64_t below(std::uint64_t bound);  // uniform in [0, bound), bound > 0

  std::mt19937_64 engine_;
};

// The game's two shared streams. Simulation draws decide how a run plays out (stunt choice,
// spawn points); presentation draws only change what is shown (camera shake, particles).
// Keeping them apart lets an effect draw as often as it likes without changing what a seed
// gives. Not thread safe: the game thread owns both. Until seeded they start from fixed
// seeds, so a run that never seeds them is still reproducible.
Random& simulationRandom();
Random& presentationRandom();
// Seeds the simulation stream with `seed` and the presentation stream with a value derived
// from it, so one seed replays both.
void seedRandomStreams(std::uint64_t seed);

}  // namespace hs
