/*
 * Checks that cinematic moments take over the camera and game time and then hand both back. One
 * fixture sends the real car through a slow-motion volume, another raises a camera ride through
 * its event asset, and a parametrized test sets off a helicopter when a tagged collider enters a
 * trigger. The first two share the world's time scale as their main evidence; the volume, the
 * ride, the car and a pause compete for it, so the tests check who wins. Frames are stepped by
 * hand, so a check's place between steps is part of what it tests.
 */
#include "engine/anim/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/cameras/CinameticEvents_SO.h"
#include "game/cameras/CinematicCamera.h"
#include "game/cameras/CinematicCameraMR.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"
#include "support/mini_race.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hs::test {
namespace {

// The mini race with a MegaRamp slow-motion volume across the straight at z 20 and its camera
// mount beside and ahead of it; the real car is driven into it by its own physics.
class RampCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    w.load(miniRace());
    w.load(R"({"objects": [{"name": "Slowmo", "position": [0, 0, 20], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [30, 12, 8], "center": [0, 6, 0]},
        {"type": "CinematicCameraMR", "CameraTransform": "Slowmo/Mount"}],
       "children": [{"name": "Mount", "position": [18, 6, 25]}]}]})");
    car = w->findObjectOfType<CarController_ZR>();
    camera = GameManager::Instance(w.world())->_camera.get();
    // Rig and offset are recorded before the first step, so backHome() compares with the camera as
    // it was before a cinematic could move it.
    rig = camera->gameObject().parent();
    homePosition = camera->transform().localPosition();
    w.step();
  }
  // Holds the car at 20 m/s along the ground until its collider is `z` metres along.
  void driveTo(float z) {
    // The whole velocity is set again before each step, because gravity, contacts and the car's
    // own driving would change it. At normal speed a step of 1/60 s covers a third of a metre,
    // which bounds how far the car overshoots z. The cap ends the loop if the car gets stuck.
    for (int i = 0; i < 600 && car->transform().position().z < z; ++i) {
      car->rigidBody->setVelocity(Vec3(0, 0, 20));
      w.step();
    }
  }
  bool onMount() { return camera->gameObject().parent() == w->find("Slowmo/Mount"); }
  // Its lens is the chase rig's again, which eases it on from there.
  bool backHome() {
    // The position must match exactly, so being on the way back is not enough. The lens need only
    // differ from the mount's.
    return camera->gameObject().parent() == rig && camera->transform().localPosition() == homePosition &&
           camera->fieldOfView != CinematicCameraMR::kFieldOfView;
  }
  float timeScale() { return w->time().timeScale; }
  // Flying now: on the ground again, the game runs at normal speed behind the chase rig.
  void landAndExpectNormalPlay() {
    // 1200 frames are 20 seconds at 60 a second, so a car that stays up fails the assertion
    // instead of hanging the run.
    int frames = 0;
    while (car->InAir && frames++ < 1200) w.step();
    ASSERT_FALSE(car->InAir) << "the car never landed";
    // One more frame lets the camera and the time scale react to the landing.
    w.step();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(backHome());
  }

  TestWorld w{HS_CONTENT_DIR};
  CarController_ZR* car = nullptr;
  Camera* camera = nullptr;
  GameObject* rig = nullptr;
  Vec3 homePosition{0.0f};
};

TEST_F(RampCamera, SlowsTheWholeFlightOnTheMountAndGivesPlayBackOnLanding) {
  car->rigidBody->teleport(Vec3(0, 1.5, 5), Quat(1, 0, 0, 0));
  // The volume runs from z 16 to 24 (20 plus or minus half of 8), so at 16.5 the car's centre is
  // just inside.
  driveTo(16.5f);
  ASSERT_FALSE(car->InAir);
  EXPECT_FLOAT_EQ(timeScale(), 0.3f);
  w.step();
  EXPECT_TRUE(onMount());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);

  // Off the lip: the car's take-off would put time back to 1.
  car->rigidBody->teleport(Vec3(0, 9, 21), Quat(1, 0, 0, 0));
  // At z 21 and height 9 the car is still inside the volume, which reaches up to 12, so this tests
  // the take-off apart from leaving the volume.
  car->rigidBody->setVelocity(Vec3(0, 4, 20));
  w.step(5);
  ASSERT_TRUE(car->InAir);
  EXPECT_FLOAT_EQ(timeScale(), 0.3f);
  const Vec3 toCar = glm::normalize(car->transform().position() - camera->transform().position());
  // A dot product above 0.999 puts the car within about 2.6 degrees of the view's centre, so the
  // mounted camera has to aim at it.
  EXPECT_GT(glm::dot(camera->transform().forward(), toCar), 0.999f);

  landAndExpectNormalPlay();
}

TEST_F(RampCamera, ACarThatDrivesOutWithoutTakingOffGetsNormalPlayBackAsItLeaves) {
  car->rigidBody->teleport(Vec3(0, 1.5, 5), Quat(1, 0, 0, 0));
  driveTo(18.0f);
  ASSERT_FLOAT_EQ(timeScale(), 0.3f);
  driveTo(30.0f);  // the volume ends at 24, the car's tail 2.1 m behind its centre
  // A car still on the ground rules out a landing as the cause, so leaving the volume must have
  // restored time and camera.
  ASSERT_FALSE(car->InAir);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_TRUE(backHome());
}

TEST_F(RampCamera, ACarThatComesInAlreadyFlyingGetsNormalPlayBackWhenItLands) {
  car->rigidBody->teleport(Vec3(0, 9, 12), Quat(1, 0, 0, 0));
  car->rigidBody->setVelocity(Vec3(0, 2, 20));
  // Ten steps at 20 m/s cover about 3.3 m, taking the car's centre from z 12 to at most about
  // 15.3, so its front is in the volume.
  w.step(10);
  ASSERT_TRUE(car->InAir);
  ASSERT_TRUE(onMount());
  EXPECT_FLOAT_EQ(timeScale(), 0.3f);
  landAndExpectNormalPlay();
}

TEST_F(RampCamera, AnOpponentInTheVolumeChangesNothing) {
  w.load(R"({"objects": [{"name": "Other", "position": [8, 1.5, 5], "components": [{"type": "RigidBody", "useGravity": false}],
      "children": [{"name": "Collider", "tag": "Opponent", "components": [{"type": "BoxCollider", "size": [2, 1, 4]}]}]}]})");
  w.object("Other").getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 20));
  // 60 steps at 20 m/s carry the box from z 5 to about 25. Its rear is then near 23, still inside
  // the volume that ends at 24, so the checks run while it overlaps.
  w.step(60);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_TRUE(backHome());
}

// The ride raised through its event asset: two points, the first holding the game at 0.2,
// the second easing from 0.5 back to 1 over half a second.
class Ride : public ::testing::Test {
 protected:
  void SetUp() override {
    w.load(miniRace());
    w.load(R"({"objects": [{"name": "Ride", "components": [{"type": "CinematicCamera", "slomoCamera": "Ride/Slomo",
        "CameraMoveTime": 2, "cameraPaths": [
          {"pathPoint": "Ride/P0", "pathCarve": {"keys": [{"time": 0, "value": 0.2}, {"time": 1, "value": 0.2}]}},
          {"pathPoint": "Ride/P1", "pathCarve": {"keys": [{"time": 0, "value": 0.5}, {"time": 0.5, "value": 1}]}}]}],
       "children": [{"name": "Slomo", "active": false, "components": [{"type": "Camera"}]},
                    {"name": "P0", "position": [0, 5, 10]}, {"name": "P1", "position": [0, 5, 20]}]}]})");
    ride = w.object("Ride").getComponent<CinematicCamera>();
    slomo = ride->slomoCamera.get();
    gameplayCamera = &GameManager::Instance(w.world())->_camera->gameObject();
    ride->cinameticEvents = events.get();
    ride->setEnabled(false);  // listens from its next activation
    ride->setEnabled(true);
    w.step();
  }
  float timeScale() { return w->time().timeScale; }

  // Declared before the world, so it is destroyed after it: the ride holds a pointer to this asset
  // while the world is torn down.
  std::unique_ptr<CinameticEvents_SO> events = std::make_unique<CinameticEvents_SO>();
  TestWorld w{HS_CONTENT_DIR};
  CinematicCamera* ride = nullptr;
  GameObject* slomo = nullptr;
  GameObject* gameplayCamera = nullptr;
};

TEST_F(Ride, EachPointsCurveDrivesTimeUntilThePathEndsThenPlayComesBack) {
  // Raising the event swaps the cameras at once, before a step runs; the time scale is checked
  // only after one.
  events->OnRaiseCinematicCamera_Event();
  EXPECT_TRUE(slomo->activeSelf());
  EXPECT_FALSE(gameplayCamera->activeSelf());
  w.step();
  EXPECT_FLOAT_EQ(timeScale(), 0.2f);

  int frames = 0;
  while (ride->currentPath == 0 && frames++ < 1200) w.step();
  ASSERT_EQ(ride->currentPath, 1);
  // The tolerance allows for the second curve having moved a little off its first key, 0.5, when
  // the loop stops.
  EXPECT_NEAR(timeScale(), 0.5f, 0.05f);

  frames = 0;
  while (ride->DoCinema && frames++ < 1200) w.step();
  EXPECT_FALSE(ride->DoCinema) << "the ride never ended";
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(slomo->activeSelf());
  EXPECT_TRUE(gameplayCamera->activeSelf());
}

TEST_F(Ride, APauseDuringTheRideStaysAPause) {
  events->OnRaiseCinematicCamera_Event();
  w.step(10);
  // The ride drives the time scale as it runs, so it must leave a zero alone or the pause would be
  // undone.
  w->time().timeScale = 0.0f;
  w.step(30);
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  w->time().timeScale = 1.0f;  // resumed
  w.step();
  // The first point's curve is flat at 0.2, so the exact value holds however far along that point
  // the ride is.
  EXPECT_FLOAT_EQ(timeScale(), 0.2f);
}

TEST_F(Ride, ARideWithNoPointsDoesNotStartAndLeavesTheGameplayCameraOn) {
  ride->cameraPaths.clear();
  events->OnRaiseCinematicCamera_Event();
  // Half a second of frames would also expose a start that comes late.
  w.step(30);
  EXPECT_FALSE(ride->DoCinema);
  EXPECT_FALSE(slomo->activeSelf());
  EXPECT_TRUE(gameplayCamera->activeSelf());
}

TEST_F(Ride, ASwitchedOffRideDoesNotListen) {
  ride->setEnabled(false);
  events->OnRaiseCinematicCamera_Event();
  w.step();
  EXPECT_FALSE(slomo->activeSelf());
  EXPECT_TRUE(gameplayCamera->activeSelf());
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

// The parameter is the tag on the car's collider; the rest of the scene is the same in both runs.
class Helicopter : public ::testing::TestWithParam<const char*> {};

TEST_P(Helicopter, ThePlayerSetsTheFlightOffAndTheHelicopterIsGoneFiveSecondsLater) {
  const bool player = std::string(GetParam()) == "Player";
  TestWorld w;
  w.load(R"({"objects": [
    {"name": "Flyby", "position": [0, 0, 20], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [30, 10, 2], "center": [0, 5, 0]},
      {"type": "HeliAnimationPlay", "Heli": "Flyby/Heli"}],
     "children": [{"name": "Heli", "position": [0, 20, 80], "components": [{"type": "Animator", "enabled": false,
       "states": [{"name": "Fly", "tracks": [{"property": "Transform.position",
         "keys": [{"time": 0, "value": [0, 20, 80]}, {"time": 5, "value": [0, 20, -40]}]}]}]}]}]},
    {"name": "Car", "position": [0, 1, 14], "components": [{"type": "RigidBody", "useGravity": false}],
     "children": [{"name": "Collider", "tag": ")" + std::string(GetParam()) + R"(", "components": [
       {"type": "BoxCollider", "size": [2, 1, 4]}]}]}]})");
  GameObject& heli = w.object("Flyby/Heli");
  // The box's front starts at z 16 and the trigger's near face is at 19, so at 30 m/s the next 12
  // steps are enough to enter.
  w.object("Car").getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 30));
  w.step(12);  // in at about 0.2 s
  EXPECT_EQ(heli.getComponent<Animator>()->enabled(), player);
  w.step(60 * 5 - 12 - 6);  // about 4.9 s after the trigger
  EXPECT_TRUE(heli.activeSelf());
  if (player) EXPECT_LT(heli.transform().position().z, 0.0f);  // flown over the road
  // This brings the total to 312 steps, or 5.2 s, past the five seconds counted from the entry. An
  // opponent leaves the helicopter where it was, still active.
  w.step(18);
  EXPECT_EQ(heli.activeSelf(), !player);
}

INSTANTIATE_TEST_SUITE_P(Colliders, Helicopter, ::testing::Values("Player", "Opponent"));

}  // namespace
}  // namespace hs::test
