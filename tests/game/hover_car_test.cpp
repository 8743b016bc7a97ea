#include "engine/input/input_injector.h"
#include "engine/physics/rigid_body.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/gameplay/GameManager.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

// The real car template over a wide flat ground, or high in the air with nothing below.
class HoverCar : public ::testing::Test {
 protected:
  void build(float spawnHeight) {
    w.load(R"({"objects": [
      {"name": "GameManager", "components": [{"type": "GameManager"}, {"type": "GP_UIManager"}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 4000]}]},
      {"name": "Car", "template": "templates/cars/hover-car.json", "position": [0, )" +
           std::to_string(spawnHeight) + R"(, -1000]}]})");
    car = w->findObjectOfType<CarController_ZR>();
    input = car->getComponent<PlayerInput>();
    body = car->getComponent<RigidBody>();
  }
  void seconds(double s) { w.step(int(s * 60.0 + 0.5)); }

  TestWorld w{HS_CONTENT_DIR};
  CarController_ZR* car = nullptr;
  PlayerInput* input = nullptr;
  RigidBody* body = nullptr;
};

TEST_F(HoverCar, AtRestTheRideHeightSettlesWhereLiftAndGroundPullBalance) {
  build(1.5f);
  seconds(10);
  // With the derivative at rest and the tiny integral aside: pCoeff*hoverForce*(target-h) = hoverGravity*h.
  const PIDController& pid = car->hoverPID;
  float expected = pid.pCoeff * car->hoverForce * car->hoverHeight / (pid.pCoeff * car->hoverForce + car->hoverGravity);
  EXPECT_TRUE(car->isOnGround);
  EXPECT_NEAR(car->rideHeight, expected, 0.02f);
  EXPECT_LT(car->rideHeight, car->hoverHeight);
}

TEST_F(HoverCar, FullDemandTendsToTheTopSpeedWithinSeconds) {
  build(1.5f);
  seconds(1);
  InputInjector(w->system<Input>()).keyDown(Key::Up);
  seconds(4);
  EXPECT_GT(car->speed, 0.9f * car->MaximumSpeed);  // the template is tuned for a quick top speed
  seconds(8);
  EXPECT_NEAR(car->speed, car->MaximumSpeed, 0.01f * car->MaximumSpeed);
  EXPECT_EQ(car->thresholdDrag, 1);
}

struct DragCase {
  float fraction;  // of MaximumSpeed
  bool nitro;
  int thresholdDrag;
};

class ThresholdDrag : public HoverCar, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ThresholdDrag, QuadruplesOnlyAboveTopSpeedWithoutNitro) {
  build(1.5f);
  seconds(1);
  car->isNosEnabled = GetParam().nitro;
  body->setVelocity(car->transform().forward() * (GetParam().fraction * car->MaximumSpeed / 2.0f));
  car->fixedUpdate();
  EXPECT_EQ(car->thresholdDrag, GetParam().thresholdDrag);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThresholdDrag,
                         ::testing::Values(DragCase{1.0f, false, 1}, DragCase{1.01f, false, 4},
                                           DragCase{1.5f, true, 1}, DragCase{0.5f, false, 1}));

TEST_F(HoverCar, ReversingHasNoDragAndANegativePercentage) {
  build(1.5f);
  seconds(1);
  InputInjector(w->system<Input>()).keyDown(Key::Down);
  seconds(2);
  EXPECT_LT(car->speed, 0.0f);
  EXPECT_LT(car->SpeedPercentage, 0.0f);
  // Without drag the reverse drive adds driveForce every second: speed units are twice m/s.
  float before = car->speed;
  seconds(1);
  EXPECT_NEAR(car->speed - before, -2.0f * car->driveForce, 0.05f * 2.0f * car->driveForce);
}

// Braking from top speed: stronger brakes stop the car sooner, and the car as bought brakes
// with its drive force; the reverse drive from rest is the drive force whatever the brakes.
TEST_F(HoverCar, StrongerBrakesStopSoonerAndLeaveTheReverseDriveAlone) {
  build(1.5f);
  InputInjector keys(w->system<Input>());
  auto stoppingFrames = [&](float brakes) {
    car->BrakeStrength = brakes;
    keys.keyDown(Key::Up);
    seconds(6);
    keys.keyUp(Key::Up);
    keys.keyDown(Key::Down);
    int frames = 0;
    for (; car->speed > 0.0f && frames < 600; ++frames) w.step();
    const float before = car->speed;
    seconds(0.5);
    EXPECT_NEAR(car->speed - before, -car->driveForce, 0.1f * car->driveForce) << "reversing";
    keys.keyUp(Key::Down);
    return frames;
  };
  const int asBought = stoppingFrames(1.0f);
  const int upgraded = stoppingFrames(19.0f / 14.0f);
  EXPECT_LT(asBought, 600) << "the car never stopped";
  EXPECT_LT(float(upgraded), 0.85f * float(asBought));
}

TEST_F(HoverCar, InTheAirSteeringActsAtAThirdAndTheCarFallsAtFallGravity) {
  build(1.5f);
  seconds(1);
  input->setEnabled(false);  // drive the demands directly
  input->Acceleration = 0.0f;
  input->Turn = 1.0f;
  seconds(2);
  float groundYaw = body->angularVelocity().y;
  EXPECT_NEAR(groundYaw, 1.0f / 1.5f, 0.02f);  // steady state of (turn - 1.5 * yaw rate) per step

  body->teleport(Vec3(0, 300, 0), car->transform().rotation());
  body->setVelocity(Vec3(0));
  seconds(1);
  EXPECT_FALSE(car->isOnGround);
  EXPECT_NEAR(body->angularVelocity().y, groundYaw / 3.0f, 0.02f);
  float vy = body->velocity().y;
  seconds(0.5);
  EXPECT_NEAR(body->velocity().y - vy, -car->fallGravity * 0.5f, 0.5f);
}

TEST_F(HoverCar, HaltedPlayKeepsHoveringButFreezesDriveSteeringAndReadout) {
  build(1.5f);
  seconds(1);
  InputInjector(w->system<Input>()).keyDown(Key::Up);
  seconds(2);
  GameManager::Instance(w.world())->IsGamePlayHalted = true;
  float frozen = car->speed;
  Vec3 at = car->transform().position();
  seconds(3);
  EXPECT_EQ(car->speed, frozen);
  EXPECT_TRUE(car->isOnGround);
  EXPECT_NEAR(car->rideHeight, 1.385f, 0.1f);
  // No drive while halted: the car only coasts (no drag either), so it keeps its velocity.
  EXPECT_GT(car->transform().position().z, at.z);
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

TEST_F(HoverCar, AnUpsideDownCarSpinDiesDownInsteadOfRunningAway) {
  build(1.5f);
  seconds(1);
  input->setEnabled(false);
  input->Acceleration = 0.0f;
  input->Turn = 0.0f;
  body->teleport(Vec3(0, 300, 0), eulerToQuat(Vec3(0, 0, 180)));
  body->setVelocity(Vec3(0));
  body->setAngularVelocity(Vec3(0, 2, 0));
  seconds(0.5);
  EXPECT_LT(glm::length(body->angularVelocity()), 2.0f);
  EXPECT_TRUE(std::isfinite(car->transform().position().y));
}

}  // namespace
}  // namespace hs::test
