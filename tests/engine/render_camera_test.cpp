/*
 * Checks the camera's conversions between world points, screen points and rays, and the pixel
 * rectangle it draws to. The tests share a small scene in which the camera is a child of a turned
 * rig, so its world pose comes from both transforms. One test overrides that pose to get round
 * numbers, others use it as loaded, and one moves the rig to see that the camera goes with it.
 * Screen points carry the depth ahead of the camera in z.
 */
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

// Headless: the renderer's virtual screen is 1280 x 720.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    w.load(R"({"objects": [
      {"name": "Rig", "position": [5, 2, -3], "rotation": [0, 30, 0],
       "children": [{"name": "Eye", "position": [0, 1.5, -4], "rotation": [15, 0, 0],
                     "components": [{"type": "Camera", "fieldOfView": 50, "nearClip": 0.5}]}]}]})");
  }
  Camera& camera() { return *w.object("Rig/Eye").getComponent<Camera>(); }
  TestWorld w;
};

TEST_F(CameraTest, ScreenPointsFollowTheLeftHandedAxesFromTheBottomLeft) {
  Camera& c = camera();
  // This sets the world pose, which cancels the rig's offset and turn. The quaternion is written w
  // first, so it is the identity.
  c.transform().setPositionAndRotation(Vec3(0), Quat(1, 0, 0, 0));
  c.fieldOfView = 90.0f;
  // 90 degrees vertical: at 10 m ahead the screen spans 10 m up and down, 10 * 16/9 across.
  struct Case { Vec3 world; Vec3 screen; };
  // At depth d the view reaches d * tan(45°) = d up and d * 16/9 across, so x = 5 * 16/9 at depth
  // 5 lands on the right edge, 1280. A point behind the camera keeps a negative z, which is how
  // callers can tell it apart.
  for (const Case& k : {Case{{0, 0, 10}, {640, 360, 10}}, Case{{0, 10, 10}, {640, 720, 10}},
                        Case{{0, -10, 10}, {640, 0, 10}}, Case{{-10 * 16.0f / 9.0f, 0, 10}, {0, 360, 10}},
                        Case{{5 * 16.0f / 9.0f, 0, 5}, {1280, 360, 5}}, Case{{0, 0, -4}, {640, 360, -4}}}) {
    Vec3 s = c.worldToScreenPoint(k.world);
    EXPECT_NEAR(s.x, k.screen.x, 0.01f) << k.world.x << " " << k.world.y << " " << k.world.z;
    EXPECT_NEAR(s.y, k.screen.y, 0.01f) << k.world.x << " " << k.world.y << " " << k.world.z;
    EXPECT_NEAR(s.z, k.screen.z, 1e-4f);
  }
}

TEST_F(CameraTest, TheRayThroughAPointsScreenPositionPassesThroughThePoint) {
  Camera& c = camera();
  for (Vec3 p : {Vec3(5, 3, 8), Vec3(-20, 0, 60), Vec3(4.5f, 3.2f, -6.0f), Vec3(30, -5, 200)}) {
    Vec3 s = c.worldToScreenPoint(p);
    // A point nearer than the near plane would lie behind the ray's start, and the checks below
    // would mean nothing.
    ASSERT_GT(s.z, c.nearClip);
    Ray ray = c.screenPointToRay(Vec2(s));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The direction has unit length, so this dot product is the distance along the ray to the spot
    // closest to p. The error allowed below grows with that distance, as a small error in angle
    // does.
    float along = glm::dot(p - ray.origin, ray.direction);
    EXPECT_GT(along, 0.0f);
    EXPECT_LT(glm::length(ray.point(along) - p), 1e-3f * along) << p.x << " " << p.y << " " << p.z;
    // The ray starts on the near plane.
    EXPECT_NEAR(glm::dot(ray.origin - c.transform().position(), c.transform().forward()), c.nearClip, 1e-4f);
  }
}

TEST_F(CameraTest, AParentedCameraFollowsItsParent) {
  Camera& c = camera();
  Transform& rig = w.object("Rig").transform();
  Vec3 ahead = c.transform().position() + c.transform().forward() * 12.0f;
  // Taken before the rig moves: afterwards the same call would give the rig's new view of the old
  // point, not the point it carries.
  Vec3 aheadOfRig = rig.inverseTransformPoint(ahead);

  rig.translate(Vec3(0, 0, 7), Space::World);
  rig.rotate(Vec3(0, 1, 0), 40.0f, Space::World);
  // What was dead ahead has slid off the middle; the point carried along with the rig has not.
  Vec3 left = c.worldToScreenPoint(ahead);
  EXPECT_GT(glm::length(Vec2(left) - Vec2(640, 360)), 100.0f);
  // Moving the rig shifts eye and point together, so the point stays in the middle at its depth of
  // 12.
  Vec3 carried = c.worldToScreenPoint(rig.transformPoint(aheadOfRig));
  EXPECT_NEAR(carried.x, 640.0f, 0.01f);
  EXPECT_NEAR(carried.y, 360.0f, 0.01f);
  EXPECT_NEAR(carried.z, 12.0f, 1e-3f);
}

TEST_F(CameraTest, TheViewportAndTargetSetThePixelRect) {
  Camera& c = camera();
  // The viewport is x, y, width and height as fractions of the target. A targetWidth of 0 stands
  // for the screen: 0.25 and 0.5 of 1280 x 720 start the rectangle at (320, 360).
  struct Case { Vec4 viewport; int targetWidth; PixelRect expected; };
  for (const Case& k : {Case{{0, 0, 1, 1}, 0, {0, 0, 1280, 720}}, Case{{0.5f, 0, 0.5f, 1}, 0, {640, 0, 640, 720}},
                        Case{{0.25f, 0.5f, 0.5f, 0.5f}, 0, {320, 360, 640, 360}},
                        Case{{0, 0, 1, 1}, 200, {0, 0, 200, 100}}}) {
    RenderTexture target;
    target.width = k.targetWidth;
    target.height = k.targetWidth / 2;
    c.targetTexture.reset(k.targetWidth ? &target : nullptr);
    c.viewport = k.viewport;
    PixelRect r = c.pixelRect();
    EXPECT_EQ(r.x, k.expected.x);
    EXPECT_EQ(r.y, k.expected.y);
    EXPECT_EQ(r.width, k.expected.width);
    EXPECT_EQ(r.height, k.expected.height);
    // The middle of the view is the middle of its rectangle.
    Vec3 mid = c.worldToScreenPoint(c.transform().position() + c.transform().forward() * 5.0f);
    EXPECT_NEAR(mid.x, r.x + r.width * 0.5f, 0.01f);
    EXPECT_NEAR(mid.y, r.y + r.height * 0.5f, 0.01f);
  }
  // The targets were locals of the loop body, so the camera must not go on referring to the last
  // one.
  c.targetTexture.reset();
}

}  // namespace
}  // namespace hs::test
