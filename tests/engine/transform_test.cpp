/*
 * Checks how object poses compose through a small hierarchy: a parent that is yawed and scaled,
 * its child one metre ahead, and a separate object 5 m up. The fixture loads that scene afresh for
 * each test, and the tests reach objects by path. They change a pose on one transform and read the
 * world or local pose back, often on another one, so the expected numbers follow from the scene's
 * offsets, yaw and scale.
 */
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_LT(glm::length(a - b), tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                           << b.x << ", " << b.y << ", " << b.z << ")";
}

class TransformTest : public ::testing::Test {
 protected:
  TransformTest() {
    w.load(R"({"objects": [{"name": "Parent", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
                            "children": [{"name": "Child", "position": [0, 0, 1]}]},
                           {"name": "Other", "position": [0, 5, 0]}]})");
  }
  TestWorld w;
};

TEST_F(TransformTest, PositiveYawTurnsForwardTowardsRight) {
  Transform& t = w.object("Other").transform();
  t.setEulerAngles(Vec3(0, 90, 0));
  expectNear(t.forward(), Vec3(1, 0, 0));
  expectNear(t.right(), Vec3(0, 0, -1));
  // Adds to the yaw already set: 90 + 90 leaves forward along -z. Both turns share the y axis, so
  // the result does not depend on whether the axis is read as world or own.
  t.rotate(Vec3(0, 1, 0), 90.0f);
  expectNear(t.forward(), Vec3(0, 0, -1));
}

TEST_F(TransformTest, ChildPoseComposesThroughARotatedScaledParent) {
  Transform& child = w.object("Parent/Child").transform();
  // One metre forward in the parent, scaled by 2 and yawed right, lands 2 m along +x.
  expectNear(child.position(), Vec3(12, 0, 0));
  expectNear(child.forward(), Vec3(1, 0, 0));
  expectNear(child.lossyScale(), Vec3(2, 2, 2));

  // Undoes the parent step by step: (10, 4, -6) less (10, 0, 0) is (0, 4, -6), turning back by 90
  // degrees gives (6, 4, 0), and dividing by the scale of 2 gives (3, 2, 0).
  child.setPosition(Vec3(10, 4, -6));
  expectNear(child.localPosition(), Vec3(3, 2, 0));
  expectNear(child.position(), Vec3(10, 4, -6));
  Vec3 p(3, -1, 7);
  expectNear(child.inverseTransformPoint(child.transformPoint(p)), p);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalPoseAsAsked) {
  GameObject& child = w.object("Parent/Child");
  GameObject& other = w.object("Other");
  child.setParent(&other, true);
  expectNear(child.transform().position(), Vec3(12, 0, 0));
  expectNear(child.transform().forward(), Vec3(1, 0, 0));
  expectNear(child.transform().lossyScale(), Vec3(2, 2, 2));

  // Under Other, at (0, 5, 0) and unturned, the world position (12, 0, 0) had become the local
  // (12, -5, 0). With false those numbers stay, although the world pose changes.
  child.setParent(&w.object("Parent"), false);
  expectNear(child.transform().localPosition(), Vec3(12, -5, 0));  // the local pose came along as it was
  EXPECT_EQ(w.object("Parent").child(0), &child);
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  Transform& t = w.object("Other").transform();
  for (Vec3 e : {Vec3(-30, -90, -10), Vec3(370, 725, 0), Vec3(0, -0.0f, 0)}) {
    t.setEulerAngles(e);
    Vec3 back = t.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      // The bound is strict because adding 360 to a tiny negative angle rounds to exactly 360 in
      // float.
      EXPECT_LT(back[i], 360.0f);
    }
    // Compared as rotations, since different Euler triples can describe the same one.
    EXPECT_LT(angleBetween(eulerToQuat(back), eulerToQuat(e)), 1e-3f);
  }
}

TEST_F(TransformTest, MovingAParentMovesTheCachedWorldPoseOfItsChildren) {
  Transform& child = w.object("Parent/Child").transform();
  (void)child.position();  // fill the cache
  w.object("Parent").transform().setPosition(Vec3(0, 0, 0));
  expectNear(child.position(), Vec3(2, 0, 0));
  EXPECT_TRUE(child.hasChanged);
}

TEST_F(TransformTest, OnlyItsOwnChangesCountAsLocalNotAParentsMove) {
  Transform& parent = w.object("Parent").transform();
  Transform& child = w.object("Parent/Child").transform();
  const std::uint32_t before = child.localChanges();
  parent.setPosition(Vec3(0, 0, 0));
  parent.setLocalScale(Vec3(2.0f));
  EXPECT_EQ(child.localChanges(), before);
  child.setLocalRotation(Quat(1, 0, 0, 0));
  EXPECT_NE(child.localChanges(), before);
  // Counts are only compared for equality, so a change may advance the counter by more than one.
  const std::uint32_t rotated = child.localChanges();
  child.setParent(nullptr);
  EXPECT_NE(child.localChanges(), rotated);
}

}  // namespace
}  // namespace hs::test
