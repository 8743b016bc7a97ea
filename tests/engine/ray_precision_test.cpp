#include "engine/physics/physics_world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

// Hover cars measure their ride height with one ray a step: a ground box kilometres long must
// be hit at its true surface wherever along it the ray falls, and a tilted box at its face.
TEST(RayPrecision, LongAndTiltedGroundBoxesAreHitAtTheirSurface) {
  TestWorld w;
  w.load(R"({"objects": [
    {"name": "Straight", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 4000]}]},
    {"name": "Ramp", "position": [100, 0, 0], "rotation": [-15, 0, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 100]}]}]})");
  w.step(2);
  PhysicsWorld& physics = w->system<PhysicsWorld>();
  for (float z : {-1900.0f, -1000.0f, 0.0f, 733.3f, 1999.0f}) {
    auto hit = physics.raycast(Vec3(3, 1.5f, z), Vec3(0, -1, 0), 5);
    ASSERT_TRUE(hit) << z;
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f) << z;
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f) << z;
  }
  auto ramp = physics.raycast(Vec3(100, 10, 0), Vec3(0, -1, 0), 20);
  ASSERT_TRUE(ramp);
  float top = 0.5f / std::cos(15.0f * kDegToRad);  // the face above the centre, through the tilt
  EXPECT_NEAR(ramp->point.y, top, 1e-3f);
  EXPECT_NEAR(glm::dot(ramp->normal, upOf(eulerToQuat(Vec3(-15, 0, 0)))), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace hs::test
