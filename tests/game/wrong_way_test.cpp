// The wrong-way alert on the small test race: how long facing against the track it takes to
// raise the alert and to respawn, and what a respawn does to the car and the level clock.

#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/race/FreeModeRespawning.h"
#include "game/race/RaceManager_ZR.h"
#include "game/race/WrongTurnAlert.h"
#include "support/mini_race.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hs::test {
namespace {

class WrongWayFixture {
 protected:
  void build(const std::string& raceFields = "") {
    w.load(miniRace(raceFields));
    gm = GameManager::Instance(w.world());
    gm->Race = w->findObjectOfType<RaceManager_ZR>();  // the level build's part: the race is known
    w.step(30);  // settled on the road
    car = gm->PlayerCar.get();
    alert = car->getComponent<WrongTurnAlert>();
  }
  void face(float yawDegrees) {
    car->rigidBody->teleport(car->transform().position(), angleAxis(yawDegrees, kUp));
  }
  void stepSeconds(double seconds) { w.step(int(std::lround(seconds * 60.0))); }

  TestWorld w{HS_CONTENT_DIR};
  GameManager* gm = nullptr;
  CarController_ZR* car = nullptr;
  WrongTurnAlert* alert = nullptr;
};

struct Episode {
  double seconds;    // facing the wrong way, then turned back
  bool alertShown;   // at the end of it
  int respawns;
};

class WrongWay : public WrongWayFixture, public ::testing::TestWithParam<Episode> {};

TEST_P(WrongWay, AlertsAfterOneSecondAndRespawnsOnceAfterThree) {
  build();
  const Episode e = GetParam();
  face(180.0f);
  stepSeconds(e.seconds);
  EXPECT_EQ(gm->UI->wrongWay->activeSelf(), e.alertShown);
  face(0.0f);
  w.step();
  EXPECT_FALSE(alert->isWrongWay);
  EXPECT_EQ(alert->waitTime, 0.0f);
  stepSeconds(1.5);  // any respawn has run its fade
  EXPECT_EQ(gm->RespawnCount, e.respawns);
  EXPECT_FALSE(gm->UI->wrongWay->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Episodes, WrongWay,
                         ::testing::Values(Episode{0.9, false, 0}, Episode{2.9, true, 0}, Episode{3.1, true, 1}));

// Facing the wrong way long enough: the screen goes black, the car comes back on its respawn
// point at rest, facing the track, which is then also the wrong-way reference, and the screen
// clears again.
// The free map is roamed, not raced: turning back along its loop road is no wrong way.
TEST(FreeMap, DrivingBackAlongTheLoopRoadShowsNoAlertAndRespawnsNothing) {
  TestWorld w{HS_CONTENT_DIR};
  loadFreeMode(w.world());
  GameManager* gm = nullptr;
  for (int i = 0; i < 10 && !(gm = GameManager::Instance(w.world())); ++i) w.step();
  ASSERT_TRUE(gm);
  for (int i = 0; i < 600 && gm->IsGamePlayHalted; ++i) w.step();
  ASSERT_FALSE(gm->IsGamePlayHalted) << "play never started";
  CarController_ZR& car = *gm->PlayerCar;
  car.rigidBody->teleport(car.transform().position(), car.transform().rotation() * angleAxis(180.0f, kUp));
  w.step(300);
  EXPECT_FALSE(gm->UI->wrongWay->activeSelf());
  EXPECT_EQ(gm->RespawnCount, 0);
}

TEST(WrongWayRespawn, PutsTheCarBackOnItsRespawnPointBehindAFade) {
  struct Race : WrongWayFixture {
    using WrongWayFixture::alert;
    using WrongWayFixture::build;
    using WrongWayFixture::car;
    using WrongWayFixture::face;
    using WrongWayFixture::gm;
    using WrongWayFixture::stepSeconds;
    using WrongWayFixture::w;
  } race;
  race.build();
  race.face(150.0f);
  ui::Image& fade = *race.gm->UI->FadeImage;
  float darkest = 0.0f;
  for (int i = 0; i < 60 * 4 && race.gm->RespawnCount == 0; ++i) {
    race.w.step();
    darkest = std::max(darkest, fade.color.a);
  }
  ASSERT_EQ(race.gm->RespawnCount, 1);
  EXPECT_EQ(darkest, 1.0f);
  const GameObject& spawn = *race.gm->Race->SpawnPoint;
  EXPECT_LT(glm::length(race.car->transform().position() - spawn.transform().position()), 0.05f);
  EXPECT_GT(glm::dot(race.car->transform().forward(), spawn.transform().forward()), 0.999f);
  EXPECT_LT(glm::length(race.car->rigidBody->velocity()), 0.5f);
  EXPECT_EQ(race.alert->PointForWrongway.get(), race.alert->PointForRespawn.get());
  race.stepSeconds(1.0);
  EXPECT_EQ(fade.color.a, 0.0f);
  EXPECT_FALSE(race.alert->once);
}

// The free mode's respawn: the same faded move to its own point, and no time added.
TEST(FreeModeRespawning, PutsTheCarOnItsPointWithoutTouchingTheClock) {
  struct Race : WrongWayFixture {
    using WrongWayFixture::build;
    using WrongWayFixture::car;
    using WrongWayFixture::gm;
    using WrongWayFixture::stepSeconds;
    using WrongWayFixture::w;
  } race;
  race.build();
  auto& respawner = race.w->createObject("FreeRespawn").addComponent<FreeModeRespawning>();
  respawner.PointForRespawn = &race.w.object("Race/N3");
  const float clock = race.gm->Timer;
  respawner.RespawnCar();
  race.stepSeconds(1.2);
  EXPECT_LT(glm::length(race.car->transform().position() - race.w.object("Race/N3").transform().position()), 0.5f);
  EXPECT_EQ(race.gm->Timer, clock);
  EXPECT_EQ(race.gm->RespawnCount, 0);
}

struct Clock {
  const char* raceFields;
  float jump;  // the clock's change over the frame of the respawn
};

class RespawnPenalty : public WrongWayFixture, public ::testing::TestWithParam<Clock> {};

// Exactly 7 s: more time left on a countdown, more time taken on a count-up (each beside the
// frame's own tick).
TEST_P(RespawnPenalty, AddsSevenSecondsToTheLevelClock) {
  build(GetParam().raceFields);
  face(180.0f);
  float biggest = -1e9f;
  for (int i = 0; i < 60 * 5 && gm->RespawnCount == 0; ++i) {
    const float before = gm->Timer;
    w.step();
    biggest = std::max(biggest, gm->Timer - before);
  }
  ASSERT_EQ(gm->RespawnCount, 1);
  EXPECT_NEAR(biggest, GetParam().jump, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, RespawnPenalty,
                         ::testing::Values(Clock{"", 7.0f},
                                           Clock{R"("isReverseTimer": true, "TimeRequired": 30)", 7.0f - 1.0f / 60.0f},
                                           Clock{R"("winFactor": "FinishingFirst")", 7.0f + 1.0f / 60.0f}));

}  // namespace
}  // namespace hs::test
