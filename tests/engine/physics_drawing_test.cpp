#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_pose.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace hs::test {
namespace {

constexpr float kSpeed = 10.0f;  // m/s along z

// A puck sliding at constant speed with a part and a camera riding on it.
const char* kPuck = R"({"objects": [{"name": "Puck", "components": [
    {"type": "RigidBody", "useGravity": false, "drag": 0, "angularDrag": 0}, {"type": "BoxCollider"}],
    "children": [{"name": "Fin", "position": [0, 1, -1]},
                 {"name": "Eye", "position": [0, 2, -5], "components": [{"type": "Camera"}]}]}]})";

RigidBody& slidingPuck(TestWorld& w) {
  w.load(kPuck);
  RigidBody& puck = *w.object("Puck").getComponent<RigidBody>();
  puck.setVelocity(Vec3(0, 0, kSpeed));
  return puck;
}

// The z the puck's part reaches each frame, simulated and drawn.
struct Track {
  std::vector<float> simulated, drawn;
};

Track run(TestWorld& w, int frames, double frameTime) {
  Track track;
  const Transform& fin = w.object("Puck/Fin").transform();
  for (int i = 0; i < frames; ++i) {
    w.step(1, frameTime);
    track.simulated.push_back(fin.position().z);
    track.drawn.push_back(drawnPose(fin).position.z);
  }
  return track;
}

std::vector<float> advances(const std::vector<float>& z) {
  std::vector<float> out;
  for (std::size_t i = 1; i < z.size(); ++i) out.push_back(z[i] - z[i - 1]);
  return out;
}

class PhysicsDrawing : public ::testing::Test {
 protected:
  TestWorld w;
  RigidBody& puck = slidingPuck(w);
};

TEST_F(PhysicsDrawing, ABodyAtConstantSpeedIsDrawnAdvancingEvenlyAtAnyFrameRate) {
  for (double fps : {144.0, 60.0, 30.0}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    TestWorld trial;
    slidingPuck(trial);
    // Past the first step: before it the body has no motion to draw between.
    trial.step(int(0.05 * fps) + 1, 1.0 / fps);
    const Track track = run(trial, int(fps), 1.0 / fps);
    const float even = kSpeed / float(fps);
    for (float advance : advances(track.drawn)) EXPECT_NEAR(advance, even, 0.02f * even);
    // The simulation itself moves in 0.2 m steps that the frames do not line up with.
    const auto raw = advances(track.simulated);
    EXPECT_GT(*std::max_element(raw.begin(), raw.end()) - *std::min_element(raw.begin(), raw.end()), 0.5f * even);
    // At most one step behind the simulation.
    for (std::size_t i = 0; i < track.drawn.size(); ++i) {
      EXPECT_LE(track.drawn[i], track.simulated[i] + 1e-4f);
      EXPECT_GE(track.drawn[i], track.simulated[i] - kSpeed * 0.02f - 1e-4f);
    }
  }
}

TEST_F(PhysicsDrawing, ACameraRidingTheBodyLooksFromItsDrawnPose) {
  w.step(10, 1.0 / 144);
  const Camera& eye = *w.object("Puck/Eye").getComponent<Camera>();
  const Pose drawn = drawnPose(eye.transform());
  EXPECT_GT(glm::distance(drawn.position, eye.transform().position()), 0.01f);  // not where simulated
  EXPECT_NEAR(glm::distance(eye.viewPose().position, drawn.position), 0.0f, 1e-5f);
  // A point one metre ahead of where the body is drawn shows at the screen's centre.
  const Vec3 ahead = drawn.position + forwardOf(drawn.rotation);
  const Vec3 screen = eye.worldToScreenPoint(ahead);
  EXPECT_NEAR(screen.x, 640.0f, 0.01f);
  EXPECT_NEAR(screen.y, 360.0f, 0.01f);
}

TEST_F(PhysicsDrawing, JumpsAreDrawnAtOnceNotSweptAcross) {
  struct Case {
    const char* name;
    void (*jump)(RigidBody&);
  };
  const Case cases[] = {
      {"teleport", [](RigidBody& b) { b.teleport(Vec3(100, 0, 0), Quat(1, 0, 0, 0)); }},
      {"Transform moved by the game", [](RigidBody& b) { b.transform().setPosition(Vec3(100, 0, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld trial;
    RigidBody& body = slidingPuck(trial);
    trial.step(20, 1.0 / 144);
    c.jump(body);
    EXPECT_NEAR(glm::distance(drawnPose(body.transform()).position, Vec3(100, 0, 0)), 0.0f, 1e-4f);
    for (int i = 0; i < 6; ++i) {  // through the next steps: never back towards the old place
      trial.step(1, 1.0 / 144);
      EXPECT_NEAR(drawnPose(body.transform()).position.x, 100.0f, 1e-3f);
    }
  }
}

TEST_F(PhysicsDrawing, ABodyWithInterpolationOffIsDrawnAsSimulated) {
  puck.setInterpolate(false);
  const Transform& fin = w.object("Puck/Fin").transform();
  for (int i = 0; i < 10; ++i) {
    w.step(1, 1.0 / 144);
    EXPECT_EQ(drawnPose(fin).position, fin.position());
  }
}

}  // namespace
}  // namespace hs::test
