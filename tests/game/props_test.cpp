#include "engine/audio/audio_source.h"
#include "engine/core/content_error.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween_system.h"
#include "game/driving/CarController_ZR.h"
#include "game/props/DynamicBehaviour.h"
#include "support/mini_race.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace hs::test {
namespace {

// A body as heavy as a car that crosses volumes under real physics, tagged like a car's
// collider: a root with the body and a child carrying the tagged collider.
std::string runner(const std::string& tag) {
  return R"({"name": "Runner", "position": [6, 1, 0], "components": [{"type": "RigidBody", "mass": 1200, "useGravity": false}],
     "children": [{"name": "Collider", "tag": ")" + tag + R"(", "components": [{"type": "BoxCollider", "size": [2, 1, 4]}]}]})";
}

class PropArea : public ::testing::Test {
 protected:
  void build(const std::string& tag) {
    w.load(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 50], "components": [{"type": "BoxCollider", "size": [60, 1, 200]}]},
      {"name": "Area", "position": [0, 0, 50], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [16, 8, 28], "center": [0, 4, 0]},
        {"type": "PhysicalObjectHandler", "AreaCollider": "Area", "Time": 5,
         "RigidBodies": ["Area/A#RigidBody", "Area/B#RigidBody", "Area/C#RigidBody"]}],
       "children": [
        {"name": "A", "position": [-3, 0.75, 0], "components": [{"type": "RigidBody", "mass": 40, "isKinematic": true},
          {"type": "BoxCollider", "size": [1.5, 1.5, 1.5]}]},
        {"name": "B", "position": [0, 0.75, 0], "components": [{"type": "RigidBody", "mass": 40, "isKinematic": true},
          {"type": "BoxCollider", "size": [1.5, 1.5, 1.5]}]},
        {"name": "C", "position": [3, 2.25, 0], "components": [{"type": "RigidBody", "mass": 40, "isKinematic": true},
          {"type": "BoxCollider", "size": [1.5, 1.5, 1.5]}]}]},
      )" + runner(tag) + R"(]})");
    area = &w.object("Area");
    for (const char* name : {"Area/A", "Area/B", "Area/C"}) props.push_back(&w.object(name));
    body = w.object("Runner").getComponent<RigidBody>();
    w.step();
  }
  void placeRunner(float z) {
    body->teleport(Vec3(6, 1, z), Quat(1, 0, 0, 0));
    w.step();
  }
  bool kinematic(int i) { return props[std::size_t(i)]->getComponent<RigidBody>()->isKinematic(); }
  bool active(int i) { return props[std::size_t(i)]->activeSelf(); }
  void seconds(double s) { w.step(int(s * 60.0 + 0.5)); }

  TestWorld w;
  GameObject* area = nullptr;
  std::vector<GameObject*> props;
  RigidBody* body = nullptr;
};

TEST_F(PropArea, AnOpponentDrivingThroughLeavesThePropsFrozenAndTheAreaOn) {
  build("Opponent");
  body->setVelocity(Vec3(0, 0, 20));  // through the whole area in under 5 s
  seconds(5);
  ASSERT_GT(body->position().z, 64.0f + 2.0f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(kinematic(i)) << i;
  seconds(12);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(active(i)) << i;
  EXPECT_TRUE(area->activeSelf());
}

TEST_F(PropArea, ThePlayerDrivingInWakesThePropsAndTheyFall) {
  build("Player");
  body->setVelocity(Vec3(0, 0, 10));
  seconds(4.5);  // inside from about 3.4 s
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(kinematic(i)) << i;
  EXPECT_LT(props[2]->transform().position().y, 2.0f);  // the raised one dropped to the ground
}

// Time 5: out at 0, back in at 3, out again at 4. The return keeps the props physical but
// does not hold the clearing up: it starts 5 s after the first exit, one prop a frame, and the
// area switches off 5 s after that.
TEST_F(PropArea, ReturningWhileTheClearingWaitsKeepsPropsPhysicalButTheClearingStillRunsFromTheFirstExit) {
  build("Player");
  placeRunner(50);
  ASSERT_FALSE(kinematic(0));
  placeRunner(0);  // first exit
  seconds(3);
  placeRunner(50);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(kinematic(i)) << i;
  seconds(1);
  placeRunner(0);  // second exit, at 4 s
  seconds(0.9);    // 4.9 s after the first exit
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(active(i)) << i;

  int frames = 0;
  while (active(0) && frames++ < 30) w.step();
  ASSERT_FALSE(active(0));
  EXPECT_TRUE(active(1));  // one a frame
  EXPECT_TRUE(active(2));
  EXPECT_TRUE(kinematic(0));
  w.step();
  EXPECT_FALSE(active(1));
  EXPECT_TRUE(active(2));
  w.step();
  EXPECT_FALSE(active(2));

  seconds(4.8);  // 9.9 s after the first exit
  EXPECT_TRUE(area->activeSelf());
  seconds(0.3);
  EXPECT_FALSE(area->activeSelf());
}

// A target board of two pieces, hit by whatever enters its trigger: the runner comes at the
// right-hand piece and misses the left.
class Board : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    w.load(R"({"objects": [
      {"name": "Board", "position": [6, 0, 30], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [12, 4, 4], "center": [-1.5, 2, -1.5]},
        {"type": "TargetBoardBreakable", "allRigidBodies": ["Board/L#RigidBody", "Board/R#RigidBody"],
         "BreakSound": "Board#AudioSource"},
        {"type": "AudioSource", "clip": "sounds/board-break.wav", "playOnAwake": false}],
       "children": [
        {"name": "L", "position": [-4.5, 2, 0], "components": [{"type": "RigidBody", "mass": 10, "isKinematic": true},
          {"type": "BoxCollider", "size": [2.9, 3.9, 0.2]}]},
        {"name": "R", "position": [1.5, 2, 0], "components": [{"type": "RigidBody", "mass": 10, "isKinematic": true},
          {"type": "BoxCollider", "size": [2.9, 3.9, 0.2]}]}]},
      )" + runner(GetParam()) + R"(]})");
    body = w.object("Runner").getComponent<RigidBody>();
    sound = w.object("Board").getComponent<AudioSource>();
    for (const char* name : {"Board/L", "Board/R"}) {
      pieces.push_back(w.object(name).getComponent<RigidBody>());
      standing.push_back(pieces.back()->position());
    }
  }
  void driveIn() {
    body->teleport(Vec3(6, 1, 20), Quat(1, 0, 0, 0));
    body->setVelocity(Vec3(0, 0, 30));
    w.step(40);  // 20 m, were nothing in the way
  }

  TestWorld w{HS_CONTENT_DIR};
  RigidBody* body = nullptr;
  AudioSource* sound = nullptr;
  std::vector<RigidBody*> pieces;
  std::vector<Vec3> standing;
};

TEST_P(Board, OnlyThePlayersCarBreaksItAndEveryHitCrashes) {
  const bool player = std::string(GetParam()) == "Player";
  driveIn();
  for (RigidBody* piece : pieces) EXPECT_EQ(piece->isKinematic(), !player);
  EXPECT_EQ(sound->isPlaying(), player);
  if (!player) {
    EXPECT_LT(body->position().z, 30.0f);  // an intact board stops what is not the player
    return;
  }
  EXPECT_GT(body->position().z, 31.0f);  // driven through the pieces
  // Fallen apart: no piece still stands where it was, not even the one the car missed.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    EXPECT_GT(glm::distance(pieces[i]->position(), standing[i]), 1.0f) << i;
  sound->stop();
  driveIn();
  EXPECT_TRUE(sound->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Colliders, Board, ::testing::Values("Player", "Opponent", "Untagged"));

// The mini race with an obstacle whose trigger sits across the straight at z 20, and the real
// car driven through it by its own hover physics.
class Obstacle : public ::testing::Test {
 protected:
  void build(bool loop, const std::string& path = R"(["Ob/P0", "Ob/P1", "Ob/P2"])", float turnSeconds = 0.1f) {
    w.load(miniRace());
    w.load(R"({"objects": [{"name": "Ob", "position": [0, 0, 60], "components": [
        {"type": "DynamicBehaviour", "dynamicref": "Ob/Mover", "DPath": )" + path + R"(, "rotationtime": )" +
                std::to_string(turnSeconds) + R"(, "speed": 3, "ease": "Linear", "isLoop": )" + (loop ? "true" : "false") + R"(}],
       "children": [
        {"name": "Trigger", "position": [0, 3, -40], "components": [
          {"type": "BoxCollider", "isTrigger": true, "size": [30, 6, 2]},
          {"type": "DynamicsEventGenerator", "behaviour": "Ob#DynamicBehaviour", "dynamicRef": "Ob/Mover"}]},
        {"name": "P0", "position": [-10, 1, 0]},
        {"name": "P1", "position": [-4, 1, 0], "rotation": [0, 90, 0]},
        {"name": "P2", "position": [-4, 1, 12], "rotation": [0, 180, 0]},
        {"name": "Mover", "active": false, "position": [-10, 1, 0]}]}]})");
    car = w->findObjectOfType<CarController_ZR>();
    mover = w.object("Ob").getComponent<DynamicBehaviour>()->dynamicref.get();  // inactive: find() misses it
    w.step();
  }
  // Through the trigger at 20 m/s along the straight, the car's own collider entering it (held
  // at that speed: with nobody at the controls the car would coast to a stop short of it).
  void passTrigger() {
    car->rigidBody->teleport(Vec3(0, 1.5, 10), Quat(1, 0, 0, 0));
    for (int i = 0; i < 60; ++i) {
      car->rigidBody->setVelocity(Vec3(0, 0, 20));
      w.step();
    }
    ASSERT_GT(car->transform().position().z, 22.0f);
  }
  void seconds(double s) { w.step(int(s * 60.0 + 0.5)); }

  TestWorld w{HS_CONTENT_DIR};
  CarController_ZR* car = nullptr;
  GameObject* mover = nullptr;
};

TEST_F(Obstacle, ANonLoopingObstacleRunsOnceAndStopsAtItsLastWaypointTurnedAsItSays) {
  build(false);
  ASSERT_FALSE(mover->activeSelf());
  passTrigger();
  EXPECT_TRUE(mover->activeSelf());
  seconds(3);
  EXPECT_FALSE(w->system<TweenSystem>().isTweening(mover->transform()));
  const Vec3 at = mover->transform().localPosition();
  EXPECT_NEAR(glm::distance(at, Vec3(-4, 1, 12)), 0.0f, 1e-3f);
  EXPECT_NEAR(std::abs(glm::dot(mover->transform().localRotation(), eulerToQuat(Vec3(0, 180, 0)))), 1.0f, 1e-4f);
  seconds(2);
  EXPECT_NEAR(glm::distance(mover->transform().localPosition(), at), 0.0f, 1e-4f);
}

TEST_F(Obstacle, ALoopingObstacleTriggeredTwiceRunsTwoPathTweensOnTheSameObject) {
  build(true, R"(["Ob/P1", "Ob/P2"])", 0.02f);  // turns of about a frame, so none is under way below
  passTrigger();
  seconds(4);  // into its second run
  EXPECT_TRUE(w->system<TweenSystem>().isTweening(mover->transform()));
  passTrigger();
  seconds(0.25);
  EXPECT_EQ(w->system<TweenSystem>().killTweensOf(mover->transform()), 2);
}

TEST_F(Obstacle, AnOpponentThroughTheTriggerSetsNothingOff) {
  build(true);
  w.load(R"({"objects": [)" + runner("Opponent") + "]}");
  RigidBody* opponent = w.object("Runner").getComponent<RigidBody>();
  opponent->teleport(Vec3(8, 1.5, 10), Quat(1, 0, 0, 0));
  opponent->setVelocity(Vec3(0, 0, 20));
  w.step(60);
  ASSERT_GT(opponent->position().z, 22.0f);
  EXPECT_FALSE(mover->activeSelf());
  EXPECT_FALSE(w->system<TweenSystem>().isTweening(mover->transform()));
}

TEST(ObstacleContent, ABezierRouteWhosePointsAreNotInThreesIsAContentFault) {
  TestWorld w;
  EXPECT_THROW(w.load(R"({"objects": [{"name": "Ob", "components": [{"type": "DynamicBehaviour",
      "dynamicref": "Ob/M", "DPath": ["Ob/M", "Ob/M"], "pathType": "CubicBezier"}], "children": [{"name": "M"}]}]})"),
               ContentError);
}

}  // namespace
}  // namespace hs::test
