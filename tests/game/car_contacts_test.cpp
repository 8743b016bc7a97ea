/*
 * Puts the car of a small race in contact with a wall, a prop, a coin, respawn and revive volumes
 * and the finish, and checks what follows for its sounds, spark, controls, cameras and the state
 * of the level. CarContacts loads the race, and most tests then call the car's collision and
 * trigger handlers directly; the coin test drives there instead, so the engine finds the contact
 * itself. WallHit and Finish run one body over a table of inputs and expected results. Waits pass
 * only as the world is stepped, so the order of calls and steps decides what has happened by each
 * check.
 */
#include "engine/audio/audio_source.h"
#include "engine/input/input_injector.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/driving/VehicleAVFX.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/race/PathController.h"
#include "game/race/RaceManager_ZR.h"
#include "game/race/WrongTurnAlert.h"
#include "game/state/GlobalManager.h"
#include "game/state/UserDataJason_SO.h"
#include "support/mini_race.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

class CarContacts : public ::testing::Test {
 protected:
  void SetUp() override {
    w.load(miniRace());
    car = w->findObjectOfType<CarController_ZR>();
    gm = GameManager::Instance(w.world());
    // Set before the first step, so that code running in that step already finds the race.
    gm->Race = w->findObjectOfType<RaceManager_ZR>();  // as the level build hands it over
    w.step();
  }
  Collider& volume(std::string_view path) { return *w.object(path).getComponent<Collider>(); }
  // Builds by hand what the engine would report for a touch, with one contact at the given point.
  // The wall tests compare the spark's position with that point.
  Collision hitOn(std::string_view path, Vec3 point) {
    Collision c;
    c.gameObject = &w.object(path);
    c.collider = c.gameObject->getComponent<Collider>();
    c.contacts.push_back({point, Vec3(0, 0, -1), -0.01f});
    return c;
  }
  // Sixty steps make a second. The added half rounds to the nearest step, since the cast alone
  // cuts down: 1.45 s must give 87 steps even if the product comes out just under 87.
  void seconds(double s) { w.step(int(s * 60.0 + 0.5)); }

  TestWorld w{HS_CONTENT_DIR};
  // Both point at objects that the loaded world holds, and are null until SetUp has run.
  CarController_ZR* car = nullptr;
  GameManager* gm = nullptr;
};

// Speed and quality are what goes in; spinStopped and spark are what must come out.
struct WallCase {
  float speed;
  bool lowQuality;
  bool spinStopped;
  bool spark;
};

class WallHit : public CarContacts, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallHit, AboveFortyStopsTheSpinWithASparkAndALoudHit) {
  const WallCase& c = GetParam();
  car->isLowQuality = c.lowQuality;
  car->speed = c.speed;
  // The small x and z turns are there to show that a hard hit clears the spin about y alone and
  // keeps the other two.
  car->rigidBody->setAngularVelocity(Vec3(0.3f, 2.0f, 0.1f));
  car->onCollisionEnter(hitOn("Race/EndWall", Vec3(1, 2, 299)));

  Vec3 spin = car->rigidBody->angularVelocity();
  EXPECT_NEAR(spin.y, c.spinStopped ? 0.0f : 2.0f, 1e-4f);
  EXPECT_NEAR(spin.x, 0.3f, 1e-4f);
  EXPECT_NEAR(spin.z, 0.1f, 1e-4f);
  EXPECT_EQ(car->Effects->HitSource->isPlaying(), c.spinStopped);
  if (c.spinStopped) EXPECT_EQ(car->Effects->HitSource->clip, car->Effects->largeHitSound);
  ParticleSystem& spark = *car->Effects->Spark;
  EXPECT_EQ(spark.isPlaying(), c.spark);
  if (c.spark) EXPECT_EQ(spark.transform().position(), Vec3(1, 2, 299));
}

// The limit itself does not count: 40.0 leaves the spin at 2 and plays nothing, 40.1 stops it. Low
// quality at 41.0 still stops the spin and plays the sound, but shows no spark.
INSTANTIATE_TEST_SUITE_P(Cases, WallHit,
                         ::testing::Values(WallCase{40.0f, false, false, false}, WallCase{40.1f, false, true, true},
                                           WallCase{41.0f, true, true, false}));

TEST_F(CarContacts, ASoftWallContactAndLeavingTheWallStopTheSpark) {
  ParticleSystem& spark = *car->Effects->Spark;
  car->speed = 60.0f;
  car->onCollisionEnter(hitOn("Race/EndWall", Vec3(0, 2, 299)));
  ASSERT_TRUE(spark.isPlaying());
  // The spark is still playing here, so a slow hit has to stop it and not merely fail to start
  // one.
  car->speed = 20.0f;
  car->onCollisionEnter(hitOn("Race/EndWall", Vec3(0, 2, 299)));
  EXPECT_FALSE(spark.isPlaying());

  // Starts the spark again, or leaving the wall would have nothing to stop.
  car->speed = 60.0f;
  car->onCollisionEnter(hitOn("Race/EndWall", Vec3(0, 2, 299)));
  Collision leave;
  leave.gameObject = &w.object("Race/EndWall");
  car->onCollisionExit(leave);
  EXPECT_FALSE(spark.isPlaying());
}

TEST_F(CarContacts, APropPlaysItsOwnHitSound) {
  car->onCollisionEnter(hitOn("Race/Props/Crate", Vec3(10, 1, 100)));
  EXPECT_EQ(car->Effects->HitSource->clip, "sounds/crate.wav");
}

TEST_F(CarContacts, ACoinIsTakenOnceAndPaysAHundredIntoTheCoinStore) {
  // Stands in as the coin store, so that the sum read below comes from this test's coin.
  vantor::currency::UserDataJason_SO coins;
  gm->UI->UserData_SO = &coins;
  InputInjector keys(w->system<Input>());
  // Never released, so the car also drives on by itself after it is put back.
  keys.keyDown(Key::Up);
  seconds(3);
  EXPECT_FALSE(w.object("Race").transform().find("Coin")->gameObject().activeSelf());
  EXPECT_EQ(car->Effects->HitSource->clip, "sounds/coin.wav");
  EXPECT_EQ(coins.GetUserData(w.world())->currency, 100);

  // Back before the coin's place and through it again: nothing is left to take.
  car->rigidBody->teleport(Vec3(0, 1.5f, 20), car->transform().rotation());
  seconds(2);
  // Shows that the car did travel on from z 20; had it stood still, an unchanged 100 would prove
  // nothing.
  EXPECT_GT(car->transform().position().z, 70.0f);
  EXPECT_EQ(coins.GetUserData(w.world())->currency, 100);
}

TEST_F(CarContacts, ARespawnVolumeBecomesTheRespawnPoint) {
  car->onTriggerEnter(volume("Race/RespawnZone"));
  EXPECT_EQ(car->WrongWay->PointForRespawn.get(), &w.object("Race/RespawnZone"));
}

TEST_F(CarContacts, AReviveVolumeHaltsPlayAndOpensTheReviveOfferOnce) {
  PlayerInput& input = *car->getComponent<PlayerInput>();
  // Pressed beforehand, so that finding it false afterwards shows the volume let go of it.
  input.Up = true;
  car->onTriggerEnter(volume("Race/ReviveZone"));
  EXPECT_TRUE(gm->IsGamePlayHalted);
  EXPECT_TRUE(car->rigidBody->isKinematic());
  EXPECT_TRUE(w.object("HUD").transform().find("Revive")->gameObject().activeSelf());
  EXPECT_FALSE(w.object("HUD").transform().find("GamePlay/Controls")->gameObject().activeSelf());
  EXPECT_FALSE(input.Up);

  // A second volume while the offer is open only releases the controls.
  w.object("HUD").transform().find("Revive")->gameObject().setActive(false);
  input.Up = true;
  car->onTriggerEnter(volume("Race/ReviveZone"));
  EXPECT_FALSE(input.Up);
  EXPECT_FALSE(w.object("HUD").transform().find("Revive")->gameObject().activeSelf());
}

// Mode and quality are the inputs, the other fields the expected results. The time scale is the
// one right after the crossing.
struct FinishCase {
  GameModeType mode;
  QualitySetting quality;
  double delay;           // game seconds from the crossing to the completion
  bool effects;           // finish children 1 and 2
  float timeScale;
  bool chaseCameraOn;
};

class Finish : public CarContacts, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(Finish, ShowsItsEffectsThenCompletesTheLevelAfterItsDelayAndTakesTheCarOut) {
  const FinishCase& c = GetParam();
  gm->globalManager->mode = c.mode;
  // Medium and High look the same to the car here; only Low sets the flag.
  car->isLowQuality = c.quality == QualitySetting::Low;
  // Nitro and the bonnet camera are switched on first, so that the crossing has something to turn
  // off.
  car->StartNos();
  car->EnableBonnetCam();
  GameObject& race = w.object("Race");
  GameObject& finish = w.object("Race/Finish");
  car->onTriggerEnter(volume("Race/Finish"));

  EXPECT_FALSE(car->Effects->NOS_effect->activeSelf());
  EXPECT_TRUE(car->isNosEnabled);  // only the effect goes; the burn goes on
  EXPECT_FALSE(car->WrongWay->enabled());
  EXPECT_FALSE(car->path->enabled());
  EXPECT_EQ(finish.child(1)->activeSelf(), c.effects);
  EXPECT_EQ(finish.child(2)->activeSelf(), c.effects);
  EXPECT_TRUE(finish.child(4)->activeSelf());
  EXPECT_TRUE(w.object("Race/Finish/Shot/Sparkle").activeSelf());
  EXPECT_FLOAT_EQ(w->time().timeScale, c.timeScale);
  EXPECT_EQ(gm->_camera->enabled(), c.chaseCameraOn);
  EXPECT_FALSE(car->BonnetCam->enabled());

  w->time().timeScale = 1.0f;  // count the delay in plain game seconds
  // Closes in on the delay from both sides: for 1.5 s, which is 90 steps, the level must be open
  // after 87 and complete after 93.
  seconds(c.delay - 0.05);
  EXPECT_FALSE(gm->isCompleted);
  EXPECT_FALSE(gm->IsGamePlayHalted);
  seconds(0.1);
  EXPECT_TRUE(gm->isCompleted);
  EXPECT_TRUE(gm->IsGamePlayHalted);
  EXPECT_FALSE(race.activeSelf());
  EXPECT_TRUE(w.object("HUD").transform().find("StuntComplete")->gameObject().activeSelf());
  EXPECT_EQ(gm->globalManager->PFlow, PanelFlow::LevelComplete);
  // The car outlasts the race object: still active when the level completes, gone within the next
  // 0.6 s.
  EXPECT_TRUE(car->gameObject().activeSelf());
  seconds(0.6);
  EXPECT_FALSE(car->gameObject().activeSelf());
}

// Stunt waits 1.5 s and the other modes 2. Low quality drops the two effects, and only MegaRamp
// doubles the time scale and keeps the chase camera on.
INSTANTIATE_TEST_SUITE_P(
    Cases, Finish,
    ::testing::Values(FinishCase{GameModeType::Stunt, QualitySetting::Medium, 1.5, true, 1.0f, false},
                      FinishCase{GameModeType::Stunt, QualitySetting::Low, 1.5, false, 1.0f, false},
                      FinishCase{GameModeType::MegaRamp, QualitySetting::High, 2.0, true, 2.0f, true},
                      FinishCase{GameModeType::Angle, QualitySetting::Medium, 2.0, true, 1.0f, false}));

TEST_F(CarContacts, CrossingTheFinishTwiceCompletesTheLevelOnce) {
  GameObject& hud = w.object("HUD/GamePlay");
  car->onTriggerEnter(volume("Race/Finish"));
  // The crossings are half a second apart, so their 1.5 s waits end at 1.5 s and 2.0 s. The check
  // at 1.6 s falls between them.
  seconds(0.5);
  car->onTriggerEnter(volume("Race/Finish"));
  seconds(1.1);
  ASSERT_TRUE(gm->isCompleted);
  EXPECT_FALSE(hud.activeSelf());
  // Shown again by hand as a marker: a second completion at 2.0 s would hide it, and the last
  // check, at 2.2 s, would see that.
  hud.setActive(true);
  seconds(0.6);  // the second crossing's wait is over
  EXPECT_TRUE(hud.activeSelf());
}

}  // namespace
}  // namespace hs::test
