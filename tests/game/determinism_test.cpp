// Stunt level 1 played whole, headless, by the autopilot from a fixed seed, folded into one
// 64-bit value: the player car's pose after every physics step, bit for bit. A change to the
// driving, the physics, the level or the simulation's random draws moves the value; a
// presentation change (camera, particles, HUD) must not.

#include "engine/core/world.h"
#include "engine/math/random.h"
#include "game/driving/Autopilot.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace hs::test {
namespace {

constexpr std::uint64_t kSeed = 20261224;
constexpr std::uint64_t kGoldenHash = 0x41f497d6dff7d9dd;
constexpr const char* kPrintHashVariable = "HS_PRINT_GOLDEN_HASH";

// FNV-1a over the bits of the car's position and rotation after each physics step. Only
// values the simulation computed go in, never addresses or anything in allocation order, so
// the value is the same in every process that runs the same code.
class PoseHash final : public WorldSystem {
 public:
  explicit PoseHash(const Transform& car) : car_(car) {}

  void run(World&, Phase) override {
    const Vec3 p = car_.position();
    const Quat q = car_.rotation();
    for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) add(std::bit_cast<std::uint32_t>(f));
    ++steps;
  }

  std::uint64_t value = 0xcbf29ce484222325;  // the FNV offset basis
  int steps = 0;

 private:
  void add(std::uint32_t bits) {
    for (int byte = 0; byte < 4; ++byte) {
      value ^= (bits >> (8 * byte)) & 0xffu;
      value *= 0x100000001b3;  // the FNV prime
    }
  }

  const Transform& car_;
};

struct LevelRun {
  std::uint64_t hash = 0;
  int steps = 0;
  LevelOutcome outcome = LevelOutcome::Playing;
};

LevelRun playStuntLevelOne() {
  seedRandomStreams(kSeed);
  TestWorld w{HS_CONTENT_DIR};
  loadLevel(w.world(), GameModeType::Stunt, 1);
  Autopilot::engage(w.world());
  w.step();  // the gameplay scene and the car are built at the end of this frame
  GameManager* gm = GameManager::Instance(w.world());
  if (!gm || !gm->PlayerCar) return {};
  PoseHash hash(gm->PlayerCar->transform());
  w->addSystem(hash, {Phase::FixedStep});  // after the physics, so it sees each step's result
  LevelRun run;
  for (int frame = 0; frame < 60 * 200 && run.outcome == LevelOutcome::Playing; ++frame) {
    w.step();
    run.outcome = levelOutcome(w.world());
  }
  w->removeSystem(hash);
  run.hash = hash.value;
  run.steps = hash.steps;
  return run;
}

TEST(Determinism, StuntLevelOneReplaysToTheGoldenHash) {
  const LevelRun first = playStuntLevelOne();
  ASSERT_EQ(first.outcome, LevelOutcome::Completed) << "the autopilot no longer finishes stunt:1";
  const LevelRun second = playStuntLevelOne();
  ASSERT_EQ(second.hash, first.hash) << "two runs from one seed in one process differ: something outside the "
                                        "seed (a clock, an address, state left from the first run) feeds the game";
  ASSERT_EQ(second.steps, first.steps);

  if (std::getenv(kPrintHashVariable))
    std::printf("stunt:1, seed %" PRIu64 ": hash 0x%016" PRIx64 " over %d physics steps\n", kSeed, first.hash,
                first.steps);
  EXPECT_EQ(first.hash, kGoldenHash)
      << "stunt:1 no longer plays out as it did (now 0x" << std::hex << first.hash << " over " << std::dec
      << first.steps << " physics steps). If a deliberate change to driving, physics, the level or the "
      << "simulation's random draws moved it: run this test with " << kPrintHashVariable
      << "=1 to print the new value, check the level still completes (this test asserts it), put the value "
      << "in kGoldenHash and say in the commit message what moved it and why. If nothing of the kind "
      << "changed, a presentation change has leaked into the simulation: find it.";
}

}  // namespace
}  // namespace hs::test
