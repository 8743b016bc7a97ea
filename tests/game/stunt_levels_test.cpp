#include "engine/content/content_library.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"
#include "game/driving/Autopilot.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/race/EnemyController.h"
#include "game/race/Node.h"
#include "game/race/PathController.h"
#include "game/race/PositionManager.h"
#include "game/race/RaceManager_ZR.h"
#include "game/state/LevelSelectionManager.h"
#include "game/state/UserDataJason_SO.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

constexpr float StartCountdownSeconds = 4.0f;

// The built Stunt levels in the real gameplay scene, played headless.
class StuntLevel : public ::testing::TestWithParam<int> {
 protected:
  void start(bool autoplay) {
    loadLevel(w.world(), GameModeType::Stunt, GetParam());
    if (autoplay) Autopilot::engage(w.world());
    w.step();
    gm = GameManager::Instance(w.world());
    ASSERT_TRUE(gm && gm->Race);
    gm->UI->UserData_SO = &coins;
  }
  LevelOutcome playToTheEnd() {
    for (int frame = 0; frame < 60 * 200; ++frame) {
      if (LevelOutcome outcome = levelOutcome(w.world()); outcome != LevelOutcome::Playing) return outcome;
      w.step();
      if (gm->PlayerCar && gm->PlayerCar->AllowStunt) flewAStunt = true;
      if (gm->speedParticles && gm->speedParticles->particleCount() > 0) streaked = true;
    }
    return LevelOutcome::Playing;
  }

  TestWorld w{HS_CONTENT_DIR};
  GameManager* gm = nullptr;
  vantor::currency::UserDataJason_SO coins;
  bool flewAStunt = false;
  bool streaked = false;  // the speed streaks showed
};

// The level's reward, as the level descriptions state it.
int levelReward(World& world, int levelNo) {
  return world.system<ContentLibrary>()
      .asset<vantor::levelmanager::LevelSelectionManager>("state/level-selection.json")
      .GameLevels.at(levelNo - 1)
      .levelReward;
}

// The countdown holds every car on the grid; then the autopilot drives the whole level among
// the opponents and finishes with time to spare.
TEST_P(StuntLevel, TheAutopilotFinishesWithinTheCountdownAndEveryCoinTakenIsPaid) {
  start(true);
  CarController_ZR& car = *gm->PlayerCar;
  GameObject& race = gm->Race->gameObject();
  EXPECT_GE(opponentCount(w.world()), 3);
  const Vec3 grid = car.transform().position();
  w.step(int(60 * StartCountdownSeconds) - 10);
  EXPECT_TRUE(gm->IsGamePlayHalted);
  EXPECT_LT(glm::length(car.transform().position() - grid), 0.5f);
  ASSERT_EQ(playToTheEnd(), LevelOutcome::Completed);
  EXPECT_GT(gm->Timer, 0.0f);
  EXPECT_TRUE(flewAStunt);
  EXPECT_TRUE(streaked);
  EXPECT_TRUE(gm->isCompleted);
  EXPECT_FALSE(race.activeSelf());
  EXPECT_EQ(car.getComponent<PathController>()->CurrentNode.get(), gm->Race->EndWall.get());
  EXPECT_GE(car.NumberOfNodesCovered, int(gm->positionmanager->Nodes.size()) - 1);

  const int taken = coinsCollected(w.world());
  EXPECT_GT(taken, 0);
  const int paid = 100 * taken + levelReward(w.world(), GetParam());
  EXPECT_EQ(coins.GetUserData(w.world())->currency, paid);

  // The finish sequence takes the car out once and nothing completes again.
  w.step(60);
  EXPECT_FALSE(car.gameObject().activeSelf());
  EXPECT_EQ(levelOutcome(w.world()), LevelOutcome::Completed);
  EXPECT_EQ(coins.GetUserData(w.world())->currency, paid);
}

// The opponents drive the whole track meanwhile, but only the player's car can finish a level.
TEST_P(StuntLevel, WithTheAcceleratorReleasedTheCountdownFailsTheLevel) {
  start(false);
  const float countdown = float(gm->Race->TimeRequired);
  std::vector<Ref<EnemyController>> opponents;
  for (EnemyController* e : w->findObjectsOfType<EnemyController>()) opponents.emplace_back(e);
  ASSERT_GE(opponents.size(), 3u);
  ASSERT_EQ(playToTheEnd(), LevelOutcome::Failed);
  EXPECT_NEAR(w->time().time, StartCountdownSeconds + countdown, 0.1);  // the clock waits for the start
  EXPECT_EQ(coinsCollected(w.world()), 0);
  const int lastNode = int(gm->positionmanager->Nodes.size()) - 1;
  for (const Ref<EnemyController>& e : opponents) {
    ASSERT_TRUE(e);
    EXPECT_EQ(e->path->CurrentNodeIndex, lastNode) << e->gameObject().path();
  }
}

// What the level files promise the race: nodes numbered in driving order, and every point a car
// can be put back on hovering over the road.
TEST_P(StuntLevel, NodesAreNumberedInOrderAndEveryRespawnPointIsOverTheRoad) {
  start(false);
  PhysicsWorld& physics = w->system<PhysicsWorld>();
  auto overRoad = [&](const GameObject& spot) {
    auto hit = physics.raycast(spot.transform().position(), Vec3(0, -1, 0), 3.0f);
    return hit.has_value();
  };
  const auto& nodes = gm->positionmanager->Nodes;
  ASSERT_GT(nodes.size(), 10u);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Node& node = *nodes[i]->getComponent<Node>();
    EXPECT_EQ(node.index, int(i));
    if (!node.NotForRespawn) EXPECT_TRUE(overRoad(*nodes[i])) << nodes[i]->path();
  }
  for (const auto& spawn : gm->Race->SpawnPoints) EXPECT_TRUE(overRoad(*spawn)) << spawn->path();
  for (GameObject* volume : w->findObjectsWithTag("Respawn")) EXPECT_TRUE(overRoad(*volume)) << volume->path();
}

INSTANTIATE_TEST_SUITE_P(Levels, StuntLevel, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace hs::test
