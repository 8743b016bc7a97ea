#include "engine/audio/audio_source.h"
#include "engine/content/content_library.h"
#include "engine/input/input_injector.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/skid_marks.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/driving/VehicleAVFX.h"
#include "game/driving/WheellRotator.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/state/GlobalManager.h"
#include "support/mini_race.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace hs::test {
namespace {

GlobalManager& sharedState(TestWorld& w) { return w->system<ContentLibrary>().asset<GlobalManager>(kGlobalManagerAsset); }

struct GearCase {
  int gear;
  float speed;
  int expectedGear;
  float topOfGear;  // the threshold the pitch is read against
  bool shiftedUp;
};

class Gears : public ::testing::TestWithParam<GearCase> {};

TEST_P(Gears, ShiftAtMostOnceEachWayAndPitchFollowsTheSpeedWithinTheGear) {
  const std::vector<int> thresholds{20, 60, 120, 200};
  const GearCase& c = GetParam();
  const GearStep step = stepGears(c.gear, c.speed, thresholds, 0.8f, 0.7f);
  EXPECT_EQ(step.gear, c.expectedGear);
  EXPECT_EQ(step.shiftedUp, c.shiftedUp);
  EXPECT_FLOAT_EQ(step.pitch, 0.8f + 0.7f * c.speed / c.topOfGear);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gears,
                         ::testing::Values(GearCase{1, 70.0f, 2, 120.0f, true},     // one upshift
                                           GearCase{1, 15.0f, 0, 20.0f, false},     // one downshift, silent
                                           GearCase{1, 60.0f, 1, 60.0f, false},     // at the threshold: stays
                                           GearCase{0, 190.0f, 1, 60.0f, true},     // a jump walks, one gear a call
                                           GearCase{3, 250.0f, 3, 200.0f, false},   // no gear above the top
                                           GearCase{3, 10.0f, 2, 120.0f, false},    // a sudden stop walks down too
                                           GearCase{0, 1.5f, 0, 20.0f, false}));    // a crawl idles in first

// The player's car on a straight, driven by keys.
class CarEffects : public ::testing::Test {
 protected:
  void build(QualitySetting quality) {
    w.load(miniRace());
    sharedState(w).Quality = quality;
    car = w->findObjectOfType<CarController_ZR>();
    fx = car->getComponent<VehicleAVFX>();
    w.step();
  }
  InputInjector keys() { return InputInjector(w->system<Input>()); }
  void seconds(double s) { w.step(int(s * 60.0 + 0.5)); }
  GameObject& flames() { return *fx->NOS_effect; }
  bool stackedFlamesShow() { return flames().child(3)->activeInHierarchy() && flames().child(4)->activeInHierarchy(); }

  TestWorld w{HS_CONTENT_DIR};
  CarController_ZR* car = nullptr;
  VehicleAVFX* fx = nullptr;
};

TEST_F(CarEffects, NitroShowsOneFlameSetThenTheStackedExtrasAndTheEndPutsAllOut) {
  build(QualitySetting::High);
  car->StartNos();
  EXPECT_TRUE(flames().activeInHierarchy());
  EXPECT_FALSE(stackedFlamesShow());
  EXPECT_TRUE(fx->BoostSound->isPlaying());
  EXPECT_FLOAT_EQ(fx->BoostSound->pitch, 1.0f);

  car->StartNos();
  EXPECT_TRUE(stackedFlamesShow());
  EXPECT_FLOAT_EQ(fx->BoostSound->pitch, 1.2f);

  fx->DisableNOSEffect();
  EXPECT_FALSE(flames().activeInHierarchy());
  EXPECT_FALSE(flames().child(3)->activeSelf());  // a later single nitro shows no extras
  EXPECT_FALSE(fx->BoostSound->isPlaying());
  fx->EnableNOSEffect();
  EXPECT_FALSE(stackedFlamesShow());
}

TEST_F(CarEffects, AtLowQualityNoEffectShowsButEverySoundStillPlays) {
  build(QualitySetting::Low);
  car->StartNos();
  car->StartNos();
  EXPECT_FALSE(flames().activeInHierarchy());
  EXPECT_FALSE(flames().child(3)->activeSelf());
  EXPECT_TRUE(fx->BoostSound->isPlaying());
  EXPECT_FLOAT_EQ(fx->BoostSound->pitch, 1.2f);
  fx->DisableNOSEffect();  // nothing shows, so there is nothing to end either
  EXPECT_TRUE(fx->BoostSound->isPlaying());

  fx->PlayLandingEffect();
  EXPECT_FALSE(fx->Landing->isPlaying());
  EXPECT_TRUE(fx->HitSource->isPlaying());
  fx->EnableStartSmoke();
  EXPECT_FALSE(fx->StartSmoke->activeSelf());
  fx->ToggleTireBurnoutEffect(true);
  for (const char* smoke : {"Car/Body/TyreSmokeL", "Car/Body/TyreSmokeR"})
    EXPECT_FALSE(w.object(smoke).getComponent<ParticleSystem>()->emitting) << smoke;
  fx->ToggleDriftSound(true);
  EXPECT_TRUE(fx->SkidSound->isPlaying());
}

TEST_F(CarEffects, AtHighQualityTheLandingBurstsAndTheTyresSmokeWhileBurningOut) {
  build(QualitySetting::High);
  fx->PlayLandingEffect();
  EXPECT_TRUE(fx->Landing->isPlaying());
  fx->ToggleTireBurnoutEffect(true);
  EXPECT_TRUE(w.object("Car/Body/TyreSmokeL").getComponent<ParticleSystem>()->emitting);
  fx->ToggleTireBurnoutEffect(false);
  EXPECT_FALSE(w.object("Car/Body/TyreSmokeL").getComponent<ParticleSystem>()->emitting);
}

// Coming down fast off a jump, as a ramp throws it: the car's own dust was once carried into the
// road by the fall, or left behind the chase camera, and never seen.
TEST_F(CarEffects, TheLandingDustStaysAboveTheRoadAndKeepsUpWithTheCar) {
  build(QualitySetting::High);
  RigidBody& body = *car->getComponent<RigidBody>();
  body.teleport(Vec3(0.0f, 6.0f, 20.0f), Quat(1, 0, 0, 0));
  body.setVelocity(Vec3(0.0f, -25.0f, 40.0f));
  for (int frame = 0; frame < 60 && !fx->Landing->isPlaying(); ++frame) w.step();
  ASSERT_TRUE(fx->Landing->isPlaying()) << "no landing";
  seconds(0.4);
  const float roadTop = 0.0f;
  ASSERT_GT(fx->Landing->particleCount(), 20);
  const Vec3 carAt = car->transform().position();
  for (const Particle& p : fx->Landing->particles()) {
    EXPECT_GT(p.position.y, roadTop - 0.05f);
    EXPECT_LT(carAt.z - p.position.z, 4.0f) << "left behind, towards the chase camera some 7 m back";
  }
}

TEST_F(CarEffects, TheSkidSoundStartsAndStopsOnlyOnAChangeOfState) {
  build(QualitySetting::High);
  fx->ToggleDriftSound(true);
  seconds(0.2);
  const float into = fx->SkidSound->time();
  fx->ToggleDriftSound(true);  // the input asks every frame: the loop must not restart
  EXPECT_FLOAT_EQ(fx->SkidSound->time(), into);
  EXPECT_GT(into, 0.0f);
  fx->ToggleDriftSound(false);
  EXPECT_FALSE(fx->SkidSound->isPlaying());
}

TEST_F(CarEffects, SkidMarksAreLaidOnlyWhileBrakeDriftingOnTheGround) {
  build(QualitySetting::High);
  SkidMarks& marks = *car->getComponent<SkidMarks>();
  WheellRotator& wheel = *w.object("Car/Body/WheelRL").getComponent<WheellRotator>();
  keys().keyDown(Key::Up);
  seconds(2);
  EXPECT_EQ(marks.mesh().indices.size(), 0u);  // driving straight leaves no marks

  keys().keyUp(Key::Up);
  keys().keyDown(Key::Down);
  seconds(0.3);
  ASSERT_TRUE(car->getComponent<PlayerInput>()->isBraking);
  EXPECT_GE(wheel.lastSkidmark, 0);
  const std::size_t drawn = marks.mesh().indices.size();
  EXPECT_GT(drawn, 0u);

  // Lifted off the ground mid-drift: the strip ends and no mark is laid in the air.
  car->rigidBody->teleport(car->transform().position() + Vec3(0, 30, 0), car->transform().rotation());
  seconds(0.2);
  EXPECT_EQ(wheel.lastSkidmark, -1);
  EXPECT_EQ(marks.mesh().indices.size(), drawn);
}

TEST_F(CarEffects, TheEnginePitchClimbsWithTheSpeedOnTheGround) {
  build(QualitySetting::High);
  const float idle = fx->engineAudio->pitch;
  keys().keyDown(Key::Up);
  seconds(3);
  ASSERT_TRUE(car->isOnGround);
  EXPECT_GT(fx->GearNumber, 1);
  EXPECT_GT(fx->engineAudio->pitch, idle);
}

// The level build mutes the engine on Medium and High; the countdown keeps it so, and only the
// first press of the accelerator brings it in, with the start smoke.
TEST(EngineStart, TheEngineIsMutedUntilTheFirstAcceleratorPressAndAPauseKeepsItSo) {
  TestWorld w{HS_CONTENT_DIR};
  sharedState(w).Quality = QualitySetting::High;
  loadLevel(w.world(), GameModeType::Stunt, 1);
  w.step();
  GameManager& gm = *GameManager::Instance(w.world());
  VehicleAVFX& fx = *gm.vfx_obj;
  w.step(6 * 60);  // the countdown runs out and play starts
  ASSERT_FALSE(gm.IsGamePlayHalted);
  EXPECT_FALSE(fx.engineAudio->isPlaying());
  EXPECT_FALSE(fx.StartSmoke->activeSelf());
  gm.UI->PauseGame();  // a pause and resume is not a press
  gm.UI->ResumeGame();
  w.step();
  EXPECT_FALSE(fx.engineAudio->isPlaying());

  InputInjector(w->system<Input>()).keyDown(Key::Up);
  w.step();
  EXPECT_TRUE(fx.engineAudio->isPlaying());
  EXPECT_TRUE(fx.StartSmoke->activeSelf());
  gm.UI->PauseGame();
  EXPECT_FALSE(fx.engineAudio->isPlaying());
  gm.UI->ResumeGame();
  EXPECT_TRUE(fx.engineAudio->isPlaying());
}

}  // namespace
}  // namespace hs::test
