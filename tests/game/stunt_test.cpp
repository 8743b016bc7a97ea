/*
 * Tests what the car does when it leaves a stunt ramp or an Angle ramp. The fixture mostly skips
 * the driving: it calls the car's trigger-exit handler with a chosen speed, places the body in the
 * air by hand, then steps the world and reads the car, its tweens and the UI. Ramp timing and ramp
 * validation are tested apart from the race. The random axis and direction come from seeded
 * streams, so tests that depend on the draw seed them first.
 */
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/driving/StuntTrigger.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/state/GlobalManager.h"
#include "support/mini_race.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hs::test {
namespace {

// The mini race with two ramp lips (a stunt ramp and an Angle ramp) and an Angle landing area.
class Stunts : public ::testing::Test {
 protected:
  void SetUp() override {
    w.load(miniRace());
    // Both lips are triggers, while JumpEnd is solid ground for landing on, spanning z 350 to 450.
    w.load(R"({"objects": [
      {"name": "Lip", "tag": "JumpStunt", "position": [0, 3, 20], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [30, 6, 8]},
        {"type": "StuntTrigger", "SpeedThreshold": 60, "Min_StuntTime": 0.6, "Max_StuntTime": 1.4, "StuntSpeed": 2}]},
      {"name": "AngleLip", "tag": "JumpStunt", "position": [0, 3, 10], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [30, 6, 8]},
        {"type": "StuntTrigger", "isJumpAngleLevel": true}]},
      {"name": "JumpEnd", "tag": "JumpEnd", "position": [0, 0, 400], "components": [
        {"type": "BoxCollider", "size": [30, 1, 100]}]}]})");
    car = w->findObjectOfType<CarController_ZR>();
    gm = GameManager::Instance(w.world());
    body = &car->CarBody->transform();
    w.step();
  }
  void leave(std::string_view ramp, float speed) {
    // The speed is written right before the handler runs, with no step between them that could
    // recompute it. The car need not be near the ramp.
    car->speed = speed;
    car->onTriggerExit(*w.object(ramp).getComponent<Collider>());
  }
  void launch(Vec3 at, Vec3 velocity, Quat rotation = Quat(1, 0, 0, 0)) {
    // The spin is cleared along with the position and velocity, so nothing from an earlier flight
    // turns the car in the next one.
    car->rigidBody->teleport(at, rotation);
    car->rigidBody->setVelocity(velocity);
    car->rigidBody->setAngularVelocity(Vec3(0.0f));
  }
  // The stunt turns the car's body object through a tween, apart from the rigid body's own
  // rotation.
  bool spinning() { return w->system<TweenSystem>().isTweening(car->CarBody->transform()); }
  // Adding 0.5 rounds to the nearest step, so 0.55 s gives 33 steps even if the product falls just
  // below 33.
  void seconds(double s) { w.step(int(s * 60.0 + 0.5)); }

  TestWorld w{HS_CONTENT_DIR};
  CarController_ZR* car = nullptr;
  GameManager* gm = nullptr;
  Transform* body = nullptr;
};

TEST_F(Stunts, LeavingARampAtItsThresholdFliesOneMainTurnAndASideTiltForTheShortestTime) {
  leave("Lip", 60.0f);
  ASSERT_TRUE(car->AllowStunt);
  const float main[3] = {car->XRot, car->YRot, car->ZRot};
  // stuntaxis counts from 1, so one less indexes the array of rotations.
  const int axis = car->stuntaxis - 1;
  // The tilt goes on z, unless z is the main axis, when it goes on x.
  const int tiltAxis = axis == 2 ? 0 : 2;
  EXPECT_FLOAT_EQ(main[axis], 2.0f * float(car->stuntDirection));
  EXPECT_NEAR(main[tiltAxis], 0.03f * float(car->stuntDirection), 1e-6f);
  // The indices 0, 1 and 2 add up to 3, so this picks the axis that is left: main 1 and tilt 2
  // leave 0.
  EXPECT_FLOAT_EQ(main[3 - axis - tiltAxis], 0.0f);
  EXPECT_EQ(car->ST.get(), w.object("Lip").getComponent<StuntTrigger>());

  // The two checks fall at 0.55 s and 0.65 s, either side of the ramp's shortest time of 0.6 s.
  seconds(0.55);
  EXPECT_TRUE(spinning());
  seconds(0.1);
  EXPECT_FALSE(spinning());  // Min_StuntTime at the threshold
}

TEST_F(Stunts, BelowTheThresholdThereIsNoStuntAndTheAirborneCarIsLevelled) {
  const Quat tilted = eulerToQuat(Vec3(-25.0f, 0.0f, 0.0f));
  // Height 200 keeps the car airborne for the whole second.
  launch(Vec3(0, 200, 0), Vec3(0), tilted);
  leave("Lip", 59.9f);
  EXPECT_FALSE(car->AllowStunt);
  EXPECT_FALSE(spinning());
  seconds(1.0);
  EXPECT_LT(angleBetween(car->transform().rotation(), Quat(1, 0, 0, 0)), 20.0f);

  // The same tilt at the threshold is the counterpart: during a stunt the car itself is not
  // levelled and keeps its 25 degrees.
  launch(Vec3(0, 200, 0), Vec3(0), tilted);
  leave("Lip", 60.0f);
  seconds(1.0);
  EXPECT_NEAR(angleBetween(car->transform().rotation(), Quat(1, 0, 0, 0)), 25.0f, 1.0f);
}

struct DurationCase {
  float speed;
  float seconds;
};

class StuntDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(StuntDuration, GrowsWithTheTakeOffSpeedWithoutAClamp) {
  // Speeds from 60 to 220 map onto 0.6 to 1.4 s, and the line goes on beyond: 140 gives 0.6 +
  // 80/160 * 0.8 = 1.0, and 300 gives 0.6 + 240/160 * 0.8 = 1.8.
  StuntTrigger ramp;
  ramp.SpeedThreshold = 60;
  ramp.Min_StuntTime = 0.6f;
  ramp.Max_StuntTime = 1.4f;
  EXPECT_NEAR(ramp.StuntDuration(GetParam().speed), GetParam().seconds, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, StuntDuration,
                         ::testing::Values(DurationCase{60, 0.6f}, DurationCase{140, 1.0f}, DurationCase{220, 1.4f},
                                           DurationCase{300, 1.8f}));

// A stunt ramp at or above 220 has no speeds for its stunt time to grow over: the duration
// would divide by zero there and shrink with speed beyond. Building such a ramp fails.
struct RampCase {
  int threshold;
  bool angleRamp;
  bool rejected;
};

class RampThreshold : public ::testing::TestWithParam<RampCase> {};

TEST_P(RampThreshold, AtOrAbove220IsAContentErrorNamingTheRamp) {
  TestWorld w{HS_CONTENT_DIR};
  const std::string ramp = R"({"objects": [{"name": "Track", "children": [{"name": "Kicker", "tag": "JumpStunt",
      "components": [{"type": "StuntTrigger", "Min_StuntTime": 0.6, "Max_StuntTime": 1.4, "SpeedThreshold": )" +
                           std::to_string(GetParam().threshold) +
                           R"(, "isJumpAngleLevel": )" + (GetParam().angleRamp ? "true" : "false") + "}]}]}]}";
  // Either way out is checked: a ramp that builds must not be a rejected case, and an error must
  // be an expected one that names the object's path and its threshold.
  try {
    w.load(ramp);
    EXPECT_FALSE(GetParam().rejected) << "the ramp was built";
    // An Angle ramp measures the jump and never times a stunt.
    if (!GetParam().angleRamp)
      EXPECT_GT(w.object("Track/Kicker").getComponent<StuntTrigger>()->StuntDuration(300.0f), 1.4f);
  } catch (const ContentError& e) {
    EXPECT_TRUE(GetParam().rejected) << e.what();
    EXPECT_NE(std::string(e.what()).find("Track/Kicker: SpeedThreshold " + std::to_string(GetParam().threshold)),
              std::string::npos)
        << e.what();
  }
}

// 219 and 220 pin the boundary from both sides; the last case shows that an Angle ramp is exempt
// at the same threshold.
INSTANTIATE_TEST_SUITE_P(Cases, RampThreshold,
                         ::testing::Values(RampCase{219, false, false}, RampCase{220, false, true},
                                           RampCase{260, false, true}, RampCase{220, true, false}));

TEST_F(Stunts, EveryAxisAndBothDirectionsComeUp) {
  // A fixed seed makes the 200 draws the same on each run, so this cannot fail by chance.
  // Comparing whole sets also catches a value outside the expected ones.
  seedRandomStreams(11);
  std::set<int> axes, directions;
  for (int i = 0; i < 200; ++i) {
    leave("Lip", 100.0f);
    axes.insert(car->stuntaxis);
    directions.insert(car->stuntDirection);
  }
  EXPECT_EQ(axes, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(directions, (std::set<int>{-1, 1}));
}

// Effects draw from the presentation stream, so adding one, and letting it emit between the
// take-offs, leaves the stunts a seed gives as they were.
TEST_F(Stunts, AParticleEffectLeavesTheStuntsASeedGives) {
  auto fly = [&] {
    std::vector<std::pair<int, int>> stunts;
    for (int i = 0; i < 30; ++i) {
      // Stepping before each take-off gives a particle system the chance to draw random numbers
      // between the stunts.
      w.step();
      leave("Lip", 100.0f);
      stunts.emplace_back(car->stuntaxis, car->stuntDirection);
    }
    return stunts;
  };
  seedRandomStreams(21);
  const auto plain = fly();
  // The same seed restarts the streams before the effect is loaded, so its loading is covered as
  // well as its emission.
  seedRandomStreams(21);
  w.load(R"({"objects": [{"name": "Dust", "components": [{"type": "ParticleSystem", "rate": 600}]}]})");
  EXPECT_EQ(fly(), plain);
  // Shows that the effect really ran: 600 a second over 30 steps is about 300 particles.
  EXPECT_GT(w.object("Dust").getComponent<ParticleSystem>()->particleCount(), 100);
}

TEST_F(Stunts, TheBodySpinsInTheAirWhileBeingPulledUpright) {
  launch(Vec3(1000, 100, 0), Vec3(0));  // nothing below: a long fall
  leave("Lip", 140.0f);                 // one second of stunt
  seconds(0.25);
  // The local rotation is measured against the car, so a tumble of the whole car does not count.
  EXPECT_GT(angleBetween(body->localRotation(), Quat(1, 0, 0, 0)), 45.0f);
  // This is 1.05 s after take-off, just past the one-second stunt.
  seconds(0.8);
  EXPECT_FALSE(spinning());
  EXPECT_GT(angleBetween(body->localRotation(), Quat(1, 0, 0, 0)), 20.0f);  // the pull is gradual
  seconds(1.0);
  EXPECT_LT(angleBetween(body->localRotation(), Quat(1, 0, 0, 0)), 5.0f);
}

TEST_F(Stunts, TheLandingEndsTheStunt) {
  launch(Vec3(0, 10, 100), Vec3(0));
  leave("Lip", 140.0f);
  // Stops at the first ground contact or after two seconds; the extra step lets the car clear its
  // stunt before the checks.
  for (int frame = 0; frame < 120 && !car->isOnGround; ++frame) w.step();
  w.step();
  ASSERT_TRUE(car->isOnGround);
  EXPECT_FALSE(car->AllowStunt);
  EXPECT_EQ(Vec3(car->XRot, car->YRot, car->ZRot), Vec3(0.0f));
}

TEST_F(Stunts, AnAngleJumpIsMeasuredUntilItLandsOnTheJumpEnd) {
  gm->globalManager->mode = GameModeType::Angle;
  GP_UIManager& ui = *gm->UI;
  PlayerInput& input = *car->getComponent<PlayerInput>();
  // Up is held down beforehand so that the check below can show the take-off releasing it.
  input.Up = true;
  leave("AngleLip", 80.0f);
  EXPECT_TRUE(car->checkDistance);
  EXPECT_FALSE(car->AllowStunt);
  EXPECT_TRUE(ui.AngleJumpPanel->activeSelf());
  EXPECT_FALSE(ui.ActualGamePlayPanel->activeSelf());
  EXPECT_FALSE(input.Up);
  // These are the ramp's own z and height, not the car's, so the jump is measured from the lip.
  EXPECT_FLOAT_EQ(car->InitialZValue, 10.0f);
  EXPECT_FLOAT_EQ(car->InitialYValue, 3.0f);

  // Touching down short of the end area: the controls return and the measurement goes on.
  launch(Vec3(0, 12, 60), Vec3(0, 0, 30));
  seconds(0.2);
  // Height 12 less the ramp's 3 gives 9. The car is already falling here and the value stays near
  // 9, so the highest point is kept.
  EXPECT_NEAR(car->HeightOfJump, 9.0f, 0.1f);
  seconds(1.3);
  ASSERT_TRUE(car->isOnGround);
  EXPECT_TRUE(car->checkDistance);
  EXPECT_FALSE(ui.AngleJumpPanel->activeSelf());
  EXPECT_TRUE(ui.ActualGamePlayPanel->activeSelf());
  const float z = car->transform().position().z;
  // The ramp is at z 10, so the distance is the car's z less 10; the margin allows for movement
  // around the last update.
  EXPECT_NEAR(car->DistanceofJump, z - 10.0f, 1.5f);
  EXPECT_EQ(ui.DistanceValue->text, std::to_string(int(car->DistanceofJump)));
  // The bar is full at 800, so a distance of 80 fills a tenth of it.
  EXPECT_NEAR(ui.DistanceFill->fillAmount, car->DistanceofJump / 800.0f, 0.01f);
  EXPECT_EQ(ui.HeightValue->text, "9");

  // From z 380 at 10 m/s the car moves at most about 15 m in 1.5 s, well within the end area.
  launch(Vec3(0, 12, 380), Vec3(0, 0, 10));
  seconds(1.5);
  ASSERT_TRUE(car->isOnGround);
  EXPECT_FALSE(car->checkDistance);
  EXPECT_FALSE(ui.ActualGamePlayPanel->activeSelf());  // the results take over from here
  const float landed = car->DistanceofJump;
  seconds(0.5);
  // The measurement is frozen once the car has landed there, even though the world steps on.
  EXPECT_FLOAT_EQ(car->DistanceofJump, landed);
}

}  // namespace
}  // namespace hs::test
