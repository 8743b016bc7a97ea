/*
 * Checks how the opponents steer, how their speed compares with the player's, and how they react
 * to a halted race, path nodes and boost pads. Steering is tested as a plain function of the
 * target's position; the rest runs in stunt level 1, loaded from the content. Several tests call
 * trigger handlers directly, which leaves out the driving and the physics contact and makes the
 * order of events exact.
 */
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/race/EnemyBoost.h"
#include "game/race/EnemyController.h"
#include "game/race/EnemyInput.h"
#include "game/race/PathController.h"
#include "game/race/PositionManager.h"
#include "game/race/RaceManager_ZR.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

// The turn is four times the sideways share of the target's direction, held to 1 on the right
// only. A target at (10, 0, 0) would give 4 and is cut to 1, while (0.1, 0, 1) gives 0.398 and
// stays. A target at the origin has no direction and must give 0.
TEST(EnemyInput, SteersHarderToTheLeftThanToTheRight) {
  struct Case {
    Vec3 target;
    float turn;
  };
  const Case cases[] = {{{-10, 0, 0}, -4.0f}, {{10, 0, 0}, 1.0f}, {{0, 0, 10}, 0.0f},
                        {{-1, 0, 1}, -4.0f * 0.70710678f}, {{0.1f, 0, 1}, 4.0f * 0.0995037f}, {{0, 0, 0}, 0.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(EnemyInput::SteerTowards(c.target), c.turn, 1e-4f) << c.target.x << "," << c.target.z;
}

// Stunt level 1 with its opponents, the player's car idle.
class Opponents : public ::testing::Test {
 protected:
  Opponents() {
    loadLevel(w.world(), GameModeType::Stunt, 1);
    w.step(2);  // the scene switches, then the level builds and its cars start
    gm = GameManager::Instance(w.world());
    for (EnemyController* e : w->findObjectsOfType<EnemyController>()) opponents.emplace_back(e);
  }
  TestWorld w{HS_CONTENT_DIR};
  GameManager* gm = nullptr;
  std::vector<Ref<EnemyController>> opponents;
};

// The margins are random, so the level's opponents are held to a range with both ends allowed;
// only the one built by hand can be checked for exact values.
TEST_F(Opponents, AreFasterThanThePlayerByTheirMargin) {
  ASSERT_EQ(opponents.size(), 3u);
  const CarController_ZR& player = *gm->PlayerCar;
  for (const Ref<EnemyController>& e : opponents) {
    ASSERT_TRUE(e->_CanSlowCar);  // the level's opponents take the random margin
    EXPECT_GE(e->maxValue, player.MaximumSpeed + 20.0f);
    EXPECT_LE(e->maxValue, player.MaximumSpeed + 49.0f);
    EXPECT_GE(e->driveForce, player.driveForce + 5.0f);
    EXPECT_LE(e->driveForce, player.driveForce + 9.0f);
  }
  // Without the random margin: exactly 60 and 20 above.
  GameObject& fast = w->createObject("Fast");
  // The body, input and path go on before the controller, so they are there when it starts. The
  // step below runs that start, which works out its speed and drive from the player's.
  fast.addComponent<RigidBody>();
  fast.addComponent<EnemyInput>();
  fast.addComponent<PathController>();
  EnemyController& e = fast.addComponent<EnemyController>();
  w.step();
  EXPECT_FLOAT_EQ(e.maxValue, player.MaximumSpeed + 60.0f);
  EXPECT_FLOAT_EQ(e.driveForce, player.driveForce + 20.0f);
}

TEST_F(Opponents, HangFrozenWhilePlayIsHaltedAndDriveOnceItBegins) {
  gm->IsGamePlayHalted = true;
  const Vec3 at = opponents[0]->transform().position();
  w.step(60);
  EXPECT_TRUE(opponents[0]->rigidBody->isKinematic());
  EXPECT_EQ(opponents[0]->transform().position(), at);
  gm->IsGamePlayHalted = false;
  w.step(60);
  EXPECT_FALSE(opponents[0]->rigidBody->isKinematic());
  // Measures the distance covered along the opponent's own heading, so being pushed sideways or
  // falling would not count as driving.
  EXPECT_GT(glm::dot(opponents[0]->transform().position() - at, opponents[0]->transform().forward()), 5.0f);
}

TEST_F(Opponents, AnyNodeEnteredMovesThemOnByOneAndAfterTheLastTheyHeadForTheEndWall) {
  EnemyController& e = *opponents[0];
  const auto& nodes = gm->positionmanager->Nodes;
  Collider& farNode = *nodes.back()->getComponent<Collider>();
  const int before = e.path->CurrentNodeIndex;
  e.onTriggerEnter(farNode);  // out of order: still one step
  EXPECT_EQ(e.path->CurrentNodeIndex, before + 1);
  EXPECT_EQ(e.path->CurrentNode.get(), nodes[before + 1].get());
  // Puts the opponent on the last node, where one step more would run past the list; the end wall
  // becomes its target instead.
  e.path->CurrentNodeIndex = int(nodes.size()) - 1;
  e.onTriggerEnter(farNode);
  EXPECT_EQ(e.path->CurrentNode.get(), gm->Race->EndWall.get());
}

TEST_F(Opponents, ABoostPadDrivesOpponentsHarderAndKicksThePlayerForTwoSeconds) {
  EnemyBoost& pad = w->createObject("Pad").addComponent<EnemyBoost>();
  w.step();
  pad.onTriggerEnter(*opponents[0]->getComponentInChildren<Collider>());
  EXPECT_FLOAT_EQ(opponents[0]->driveForce, EnemyBoost::kBoostedDriveForce);

  CarController_ZR& player = *gm->PlayerCar;
  const float ownDrive = player.driveForce;
  // The player must be at its plain drive force to begin with, or the value to come back to would
  // be in doubt.
  ASSERT_EQ(ownDrive, player.realAcceleration);
  Collider& playerCollider = *player.getComponentInChildren<Collider>();
  pad.onTriggerEnter(playerCollider);
  w.step(60);
  pad.onTriggerEnter(playerCollider);  // again within the kick: a second kick runs
  // 126 frames after the first pad, so its two seconds (120 frames) are over, while the second
  // kick, begun at frame 60, runs until 180. The last 60 frames reach 186. The second kick starts
  // with the drive already boosted, yet the car must end on its own value and not on the boosted
  // one.
  w.step(66);
  EXPECT_FLOAT_EQ(player.driveForce, EnemyBoost::kBoostedDriveForce) << "the second kick is still running";
  w.step(60);
  EXPECT_FLOAT_EQ(player.driveForce, ownDrive) << "the car drives as it did before the pads";
}

}  // namespace
}  // namespace hs::test
