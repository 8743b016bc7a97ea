// A body whose state turns non-finite is put back at rest, at its recovery point or where it
// was last finite, and the first time is logged naming the object.

#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hs::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int linesNaming(const log::Capture& logged, std::string_view what) {
  int n = 0;
  for (auto& [level, text] : logged.lines())
    if (level == log::Level::Error && text.find(what) != std::string::npos) ++n;
  return n;
}

class PhysicsRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    w.load(R"({"objects": [{"name": "Cars", "children": [{"name": "Car", "position": [3, 2, 1], "components": [
        {"type": "RigidBody", "useGravity": false}, {"type": "BoxCollider", "size": [1, 1, 1]}]}]}]})");
    w.step(1, 0.02);
    car().setVelocity(Vec3(1, 0, 0));
    w.step(5, 0.02);  // moving: the last finite pose is not where it started
    lastFinite = car().position();
  }
  RigidBody& car() { return *w.object("Cars/Car").getComponent<RigidBody>(); }

  TestWorld w;
  Vec3 lastFinite{0.0f};
};

TEST_F(PhysicsRecovery, ABodyWithNoRecoveryPointComesBackWhereItWasLastFiniteAtRest) {
  const struct {
    const char* what;
    Vec3 push;
    ForceMode mode;
    bool torque;
  } cases[] = {{"a NaN force", Vec3(kNaN, 0, 0), ForceMode::Force, false},
               {"an infinite impulse", Vec3(0, kInf, 0), ForceMode::Impulse, false},
               {"an infinite spin", Vec3(0, kInf, kInf), ForceMode::VelocityChange, true}};
  log::Capture logged;
  for (const auto& c : cases) {
    lastFinite = car().position();
    if (c.torque) car().addTorque(c.push, c.mode);
    else car().addForce(c.push, c.mode);
    w.step(1, 0.02);
    EXPECT_TRUE(isFinite(w.object("Cars/Car").transform().position())) << c.what;
    EXPECT_LT(glm::length(car().position() - lastFinite), 0.05f) << c.what;
    EXPECT_EQ(car().velocity(), Vec3(0.0f)) << c.what;
    EXPECT_EQ(car().angularVelocity(), Vec3(0.0f)) << c.what;
  }
  EXPECT_EQ(linesNaming(logged, "Cars/Car"), 1) << "reported once, naming the object";
}

TEST_F(PhysicsRecovery, ABodyWithARecoveryPointIsPutThere) {
  const Pose respawn{Vec3(10, 1, -4), eulerToQuat(Vec3(0, 90, 0))};
  car().setRecoveryPoint([&] { return std::optional<Pose>(respawn); });
  log::Capture logged;
  car().addForce(Vec3(kNaN), ForceMode::Acceleration);
  w.step(1, 0.02);
  EXPECT_LT(glm::length(w.object("Cars/Car").transform().position() - respawn.position), 1e-4f);
  EXPECT_LT(angleBetween(car().rotation(), respawn.rotation), 0.01f);
  EXPECT_EQ(car().velocity(), Vec3(0.0f));
  EXPECT_EQ(linesNaming(logged, "recovery point"), 1);

  // It goes on from there as any body does.
  car().setVelocity(Vec3(0, 0, 2));
  w.step(10, 0.02);
  EXPECT_NEAR(car().position().z, respawn.position.z + 0.4f, 1e-3f);
}

// A waiting kinematic body is not looked at every step; one moved out of range still is.
TEST_F(PhysicsRecovery, AKinematicBodyMovedOutOfRangeComesBack) {
  car().setKinematic(true);
  w.step(5, 0.02);  // waiting
  const Vec3 waiting = car().position();
  car().movePosition(Vec3(kInf, 0, 0));
  w.step(1, 0.02);
  EXPECT_TRUE(isFinite(w.object("Cars/Car").transform().position()));
  EXPECT_LT(glm::length(car().position() - waiting), 1e-4f);
  EXPECT_EQ(car().velocity(), Vec3(0.0f));
}

}  // namespace
}  // namespace hs::test
