#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hs::test {
namespace {

constexpr float kStep = 0.02f;

class PhysicsBody : public ::testing::Test {
 protected:
  RigidBody& body(std::string_view path) { return *w.object(path).getComponent<RigidBody>(); }
  TestWorld w;
};

const char* kGround = R"({"name": "Ground", "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]})";

std::string scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

TEST_F(PhysicsBody, EachForceModeChangesVelocityAsExpectedInOneStep) {
  // A 2 kg ball of radius 0.5: inertia 0.4 * 2 * 0.25 = 0.2 about every axis.
  struct Case {
    ForceMode mode;
    bool torque;
    float expected;  // m/s or rad/s after one step from a push of 1 along x
  };
  const Case cases[] = {
      {ForceMode::Force, false, 1.0f / 2.0f * kStep},
      {ForceMode::Acceleration, false, kStep},
      {ForceMode::Impulse, false, 0.5f},
      {ForceMode::VelocityChange, false, 1.0f},
      {ForceMode::Force, true, 1.0f / 0.2f * kStep},
      {ForceMode::Acceleration, true, kStep},
      {ForceMode::Impulse, true, 5.0f},
      {ForceMode::VelocityChange, true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << enumNames(c.mode)[int(c.mode)] << (c.torque ? " torque" : " force"));
    TestWorld trial;
    trial.load(scene(R"({"name": "Ball", "components": [
        {"type": "RigidBody", "mass": 2, "useGravity": false, "angularDrag": 0},
        {"type": "SphereCollider", "radius": 0.5}]})"));
    auto& ball = *trial.object("Ball").getComponent<RigidBody>();
    if (c.torque) ball.addTorque(Vec3(1, 0, 0), c.mode);
    else ball.addForce(Vec3(1, 0, 0), c.mode);
    trial.step(1, kStep);
    Vec3 change = c.torque ? ball.angularVelocity() : ball.velocity();
    EXPECT_NEAR(change.x, c.expected, 1e-4f);
    EXPECT_NEAR(glm::length(change), std::abs(change.x), 1e-6f);
  }
}

TEST_F(PhysicsBody, DragDividesVelocityByOnePlusDragTimesStepEachStep) {
  w.load(scene(R"({"name": "Puck", "components": [
      {"type": "RigidBody", "useGravity": false, "drag": 2, "angularDrag": 3},
      {"type": "BoxCollider"}]})"));
  body("Puck").setVelocity(Vec3(10, 0, 0));
  body("Puck").setAngularVelocity(Vec3(0, 5, 0));
  w.step(25, kStep);
  EXPECT_NEAR(body("Puck").velocity().x, 10.0f / std::pow(1.0f + 2.0f * kStep, 25.0f), 1e-4f);
  EXPECT_NEAR(body("Puck").angularVelocity().y, 5.0f / std::pow(1.0f + 3.0f * kStep, 25.0f), 1e-4f);
}

TEST_F(PhysicsBody, ARestingBodyFallsAsleepAndAForceWakesItAndMovesIt) {
  w.load(scene(std::string(kGround) + R"(, {"name": "Crate", "position": [0, 1, 0],
      "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]})"));
  w.step(150, kStep);  // 3 s
  ASSERT_TRUE(body("Crate").isSleeping());
  Vec3 rest = w.object("Crate").transform().position();

  body("Crate").addForce(Vec3(0, 0, 400));
  w.step(1, kStep);
  EXPECT_FALSE(body("Crate").isSleeping());
  EXPECT_GT(body("Crate").velocity().z, 1.0f);
  w.step(5, kStep);
  EXPECT_GT(w.object("Crate").transform().position().z, rest.z + 0.05f);
}

TEST_F(PhysicsBody, AKinematicBodyIgnoresGravityAndImpactsAndGoesWhereItIsMoved) {
  w.load(scene(R"({"name": "Lift", "position": [0, 2, 0],
      "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider", "size": [4, 1, 4]}]},
    {"name": "Rock", "position": [0, 5, 0],
      "components": [{"type": "RigidBody", "mass": 50}, {"type": "SphereCollider"}]})"));
  w.step(100, kStep);
  EXPECT_EQ(w.object("Lift").transform().position(), Vec3(0, 2, 0));
  EXPECT_NEAR(w.object("Rock").transform().position().y, 3.0f, 0.05f);  // resting on the lift

  for (int i = 1; i <= 25; ++i) {  // up half a metre at 1 m/s
    body("Lift").movePosition(Vec3(0, 2.0f + 0.02f * i, 0));
    w.step(1, kStep);
    ASSERT_NEAR(w.object("Lift").transform().position().y, 2.0f + 0.02f * i, 1e-6f);
    ASSERT_NEAR(body("Lift").velocity().y, 1.0f, 1e-3f);
  }
  w.step(10, kStep);
  EXPECT_NEAR(w.object("Lift").transform().position().y, 2.5f, 1e-6f);
  EXPECT_EQ(body("Lift").velocity(), Vec3(0.0f));
  EXPECT_NEAR(w.object("Rock").transform().position().y, 3.5f, 0.05f);  // lifted

  body("Lift").setKinematic(false);  // released: it falls from rest
  EXPECT_EQ(body("Lift").velocity(), Vec3(0.0f));
  w.step(10, kStep);
  EXPECT_LT(w.object("Lift").transform().position().y, 2.3f);
}

TEST_F(PhysicsBody, FrozenAxesStayStillUnderAnyTorqueEvenWhenTheBodyIsTilted) {
  // A long, tilted plank: its inertia couples the world axes.
  w.load(scene(R"({"name": "Plank", "rotation": [20, 30, 0], "components": [
      {"type": "RigidBody", "useGravity": false, "freezeRotation": {"x": true, "z": true}},
      {"type": "BoxCollider", "size": [0.5, 1, 4]}]})"));
  Vec3 up = w.object("Plank").transform().up();
  for (ForceMode mode : {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse, ForceMode::VelocityChange})
    body("Plank").addTorque(Vec3(1, 2, 3), mode);
  w.step(20, kStep);
  Vec3 spin = body("Plank").angularVelocity();
  EXPECT_EQ(spin.x, 0.0f);
  EXPECT_EQ(spin.z, 0.0f);
  EXPECT_GT(spin.y, 1.0f);
  EXPECT_NEAR(w.object("Plank").transform().up().y, up.y, 1e-5f);  // turned about world y only
}

TEST_F(PhysicsBody, MovingADynamicBodyPlacesItAtOnceAndKeepsItsVelocity) {
  w.load(scene(R"({"name": "Car", "components": [
      {"type": "RigidBody", "useGravity": false, "angularDrag": 0}, {"type": "BoxCollider"}]})"));
  RigidBody& car = body("Car");
  car.setVelocity(Vec3(1, 0, 0));
  w.step(1, kStep);

  car.moveRotation(eulerToQuat(Vec3(0, 90, 0)));
  EXPECT_LT(angleBetween(car.rotation(), eulerToQuat(Vec3(0, 90, 0))), 1e-3f);
  w.step(1, kStep);
  EXPECT_LT(angleBetween(w.object("Car").transform().rotation(), eulerToQuat(Vec3(0, 90, 0))), 1e-3f);

  w.object("Car").transform().setPosition(Vec3(0, 0, 50));  // a respawn through the Transform
  w.step(1, kStep);
  EXPECT_NEAR(w.object("Car").transform().position().z, 50.0f, 1e-4f);
  EXPECT_NEAR(w.object("Car").transform().position().x, kStep, 1e-4f);
  EXPECT_NEAR(car.velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsBody, MassSpreadsOverTheCollidersByVolume) {
  // Equal boxes at x = -1 and x = 3, one on a child object: the centre lies between them.
  w.load(scene(R"({"name": "Dumbbell", "position": [0, 10, 0], "components": [
      {"type": "RigidBody"}, {"type": "BoxCollider", "center": [-1, 0, 0]}],
    "children": [{"name": "Weight", "position": [3, 0, 0], "components": [{"type": "BoxCollider"}]}]})"));
  EXPECT_NEAR(body("Dumbbell").worldCenterOfMass().x, 1.0f, 1e-4f);
  EXPECT_NEAR(body("Dumbbell").centerOfMass().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsBody, AColliderBelongsToTheNearestEnabledBodyAboveItAndIsStaticWithout) {
  w.load(scene(R"({"name": "Outer", "position": [0, 5, 0], "components": [{"type": "RigidBody", "useGravity": false}],
    "children": [{"name": "Inner", "position": [0, 0, 3], "components": [{"type": "RigidBody", "useGravity": false}],
      "children": [{"name": "Shape", "components": [{"type": "SphereCollider"}]}]}]})"));
  const Collider& shape = *w.object("Outer/Inner/Shape").getComponent<Collider>();
  EXPECT_EQ(shape.attachedRigidBody(), &body("Outer/Inner"));
  EXPECT_EQ(body("Outer/Inner").worldCenterOfMass(), Vec3(0, 5, 3));

  body("Outer/Inner").setEnabled(false);
  EXPECT_EQ(shape.attachedRigidBody(), &body("Outer"));
  EXPECT_EQ(body("Outer").worldCenterOfMass(), Vec3(0, 5, 3));

  body("Outer").setEnabled(false);
  EXPECT_EQ(shape.attachedRigidBody(), nullptr);
  auto hit = w->system<PhysicsWorld>().raycast(Vec3(0, 10, 3), Vec3(0, -1, 0), 20.0f);
  ASSERT_TRUE(hit);  // still there, as a static collider
  EXPECT_EQ(hit->collider, &shape);
  EXPECT_EQ(hit->body, nullptr);

  body("Outer/Inner").setEnabled(true);
  EXPECT_EQ(shape.attachedRigidBody(), &body("Outer/Inner"));
}

}  // namespace
}  // namespace hs::test
