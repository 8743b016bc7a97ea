// The player's car, should its physics break down (a NaN or infinite state), comes back at
// its respawn point at rest and drives on.

#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"
#include "game/race/RaceManager_ZR.h"
#include "support/mini_race.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <limits>

namespace hs::test {
namespace {

TEST(CarRecovery, ACarWhosePhysicsBreaksDownIsPutBackAtItsRespawnPoint) {
  TestWorld w{HS_CONTENT_DIR};
  w.load(miniRace());
  auto* car = w->findObjectOfType<CarController_ZR>();
  GameManager::Instance(w.world())->Race = w->findObjectOfType<RaceManager_ZR>();
  w.step();
  for (int i = 0; i <= 1; ++i) car->onTriggerEnter(*w.object("Race/N" + std::to_string(i)).getComponent<Collider>());
  const Vec3 respawn = w.object("Race/N1").transform().position();

  log::Capture logged;
  car->rigidBody->addForce(Vec3(std::numeric_limits<float>::quiet_NaN()), ForceMode::Acceleration);
  w.step();
  EXPECT_LT(glm::length(car->transform().position() - respawn), 1e-3f);
  EXPECT_EQ(car->rigidBody->velocity(), Vec3(0.0f));
  EXPECT_TRUE(logged.contains(log::Level::Error, "recovery point"));

  w.step(60);
  const Vec3 later = car->transform().position();
  EXPECT_TRUE(std::isfinite(later.x) && std::isfinite(later.y) && std::isfinite(later.z));
}

}  // namespace
}  // namespace hs::test
