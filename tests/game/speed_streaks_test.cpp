// The hover car's speed streaks: emitted while the car goes faster than 0.8 of its top speed,
// never at Low quality.

#include "engine/content/content_library.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/driving/CarController_ZR.h"
#include "game/state/GlobalManager.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

struct StreakCase {
  QualitySetting quality;
  bool streaksWhenFast;
};

class SpeedStreaks : public ::testing::TestWithParam<StreakCase> {
 protected:
  SpeedStreaks() {
    // Written before the scene loads, into the same asset the scene's GameManager names, so the
    // quality is in place from the first frame.
    w->system<ContentLibrary>().asset<GlobalManager>("state/global-manager.json").Quality = GetParam().quality;
    // The ground spans z -2000 to 2000 and the car starts 100 m in from one end, leaving room for
    // the fast runs.
    w.load(R"({"objects": [
      {"name": "GameManager", "components": [{"type": "GameManager", "globalManager": "@state/global-manager.json",
                                              "speedParticles": "Streaks#ParticleSystem"}]},
      {"name": "Streaks", "components": [{"type": "ParticleSystem", "emitting": false, "rate": 60}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 4000]}]},
      {"name": "Car", "template": "templates/cars/hover-car.json", "position": [0, 1.5, -1900]}]})");
    car = w->findObjectOfType<CarController_ZR>();
    streaks = w.object("Streaks").getComponent<ParticleSystem>();
    w.step();
  }
  // Cruising for a few physics steps at this many speed units.
  void cruise(float speedUnits) {
    // A speed unit is half a metre per second, so 100 units become 50 m/s.
    car->rigidBody->setVelocity(car->transform().forward() * (speedUnits / 2.0f));
    w.step(3);
  }

  TestWorld w{HS_CONTENT_DIR};
  CarController_ZR* car = nullptr;
  ParticleSystem* streaks = nullptr;
};

TEST_P(SpeedStreaks, ShowAboveTheLimitOnlyAndNeverAtLowQuality) {
  ASSERT_FLOAT_EQ(car->SpeedParticleLimit, 0.8f * car->MaximumSpeed);
  // 0.7 and 0.95 lie on either side of the 0.8 limit, and the final 0.6 shows that the streaks
  // stop again.
  cruise(0.7f * car->MaximumSpeed);
  EXPECT_FALSE(streaks->emitting);
  cruise(0.95f * car->MaximumSpeed);
  EXPECT_EQ(streaks->emitting, GetParam().streaksWhenFast);
  // At 60 particles a second, three steps are enough for some to appear.
  EXPECT_EQ(streaks->particleCount() > 0, GetParam().streaksWhenFast);
  // IsSpeed follows the streaks, not the speed alone: at Low quality it stays false even above the
  // limit.
  EXPECT_EQ(car->IsSpeed, GetParam().streaksWhenFast);
  cruise(0.6f * car->MaximumSpeed);
  EXPECT_FALSE(streaks->emitting);
  EXPECT_FALSE(car->IsSpeed);
}

INSTANTIATE_TEST_SUITE_P(Qualities, SpeedStreaks,
                         ::testing::Values(StreakCase{QualitySetting::Low, false}, StreakCase{QualitySetting::Medium, true},
                                           StreakCase{QualitySetting::High, true}));

}  // namespace
}  // namespace hs::test
