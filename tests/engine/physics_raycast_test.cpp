/*
 * Checks what ray queries report: the collider hit, its distance, point, normal and body, and how
 * layer masks, triggers, range and movement change the answer. The fixture loads the same scene
 * for each test without stepping it, so the tests on still objects query straight after loading.
 * Those that move the car or its hull step the world first and then cast rays at both the old and
 * the new place.
 */
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hs::test {
namespace {

// Seen from above, top surfaces at: Checkpoint (a trigger) 4.5, Glass (layer 3) 2.1,
// Ground 0.5. A floating car at x = 10 has its hull on a child object on layer 8.
const char* kStack = R"({"objects": [
  {"name": "Ground", "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
  {"name": "Glass", "layer": 3, "position": [0, 2, 0],
   "components": [{"type": "BoxCollider", "size": [4, 0.2, 4]}]},
  {"name": "Checkpoint", "position": [0, 4, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 1, 4]}]},
  {"name": "Car", "position": [10, 3, 0],
   "components": [{"type": "RigidBody", "useGravity": false}],
   "children": [{"name": "Hull", "layer": 8, "components": [{"type": "BoxCollider", "size": [2, 1, 4]}]}]}
]})";

// The mask bit of one layer, for n from 0 to 31: layer(3) is 8. Combine bits with | and leave a
// layer out with & ~.
constexpr std::uint32_t layer(int n) { return 1u << n; }

class PhysicsRaycast : public ::testing::Test {
 protected:
  void SetUp() override { w.load(kStack); }
  PhysicsWorld& physics() { return w->system<PhysicsWorld>(); }
  TestWorld w;
};

TEST_F(PhysicsRaycast, MasksPickTheLayersARaySeesAndTriggersAreNeverHit) {
  struct Case {
    std::uint32_t mask;
    const char* hit;  // null for a miss
    float distance;
  };
  // The ray starts at y = 10, so the distances are 10 - 2.1 = 7.9 and 10 - 0.5 = 9.5. The
  // Checkpoint would answer at 5.5 if triggers counted.
  const Case cases[] = {
      {kAllLayers, "Glass", 7.9f},
      {kAllLayers & ~layer(3), "Ground", 9.5f},
      {layer(3), "Glass", 7.9f},
      {layer(5), nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    auto hit = physics().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 50.0f, c.mask);
    if (!c.hit) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.y, 10.0f - c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit->body, nullptr);
  }
}

TEST_F(PhysicsRaycast, MaxDistanceStopsTheRayShortOfFartherColliders) {
  // This ray ends at y = 2.5, just above the glass at 2.1. The 8 m ray below ends at 2.0, inside
  // it.
  EXPECT_FALSE(physics().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 7.5f));
  EXPECT_TRUE(physics().raycast(Vec3(0, 10, 0), Vec3(0, -2, 0), 8.0f));  // direction need not be unit
}

TEST_F(PhysicsRaycast, ARayStartingInsideAColliderIsNotStoppedByIt) {
  // The ray leaves the ground's top at 0.5 without a hit and meets the underside of the glass at 2
  // - 0.1 = 1.9, where the normal faces down.
  auto hit = physics().raycast(Vec3(0, 0, 0), Vec3(0, 1, 0), 50.0f);  // from within the ground, up
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Glass");
  EXPECT_NEAR(hit->distance, 1.9f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, -1.0f, 1e-4f);
  // Downwards, only the ground's own bottom face lies ahead, and from inside it does not count.
  EXPECT_FALSE(physics().raycast(Vec3(0, 0, 0), Vec3(0, -1, 0), 50.0f));
}

TEST_F(PhysicsRaycast, AllHitsComeNearestFirstWithoutTriggers) {
  auto hits = physics().raycastAll(Vec3(0, 10, 0), Vec3(0, -1, 0), 50.0f);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject().name());
  EXPECT_THAT(names, ::testing::ElementsAre("Glass", "Ground"));
}

TEST_F(PhysicsRaycast, ABodysChildColliderIsFilteredByItsOwnLayerAndReportsItsBody) {
  auto hit = physics().raycast(Vec3(10, 10, 0), Vec3(0, -1, 0), 50.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Hull");
  EXPECT_EQ(hit->body, w.object("Car").getComponent<RigidBody>());
  EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);

  // Only Hull is on layer 8. If the filter went by the Car's layer, this mask would change nothing
  // and the ray would still stop at the hull.
  auto past = physics().raycast(Vec3(10, 10, 0), Vec3(0, -1, 0), 50.0f, kAllLayers & ~layer(8));
  ASSERT_TRUE(past);
  EXPECT_EQ(past->collider->gameObject().name(), "Ground");
}

TEST_F(PhysicsRaycast, RaysFollowABodyAsItMoves) {
  w.object("Car").getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 10));
  w.step(10, 0.02);  // 2 m along z
  // The hull covered z = -2 to 2 and now covers 0 to 4, so -1.5 is vacated and 3.5 newly covered.
  // The mask keeps the ground from answering instead.
  EXPECT_FALSE(physics().raycast(Vec3(10, 10, -1.5f), Vec3(0, -1, 0), 50.0f, layer(8)));
  EXPECT_TRUE(physics().raycast(Vec3(10, 10, 3.5f), Vec3(0, -1, 0), 50.0f, layer(8)));
}

TEST_F(PhysicsRaycast, AChildColliderMovedOnAMovingBodyIsSeenAtItsNewPlace) {
  w.object("Car").getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 10));
  w.step(10, 0.02);  // carried 2 m along z, its place on the body unchanged
  // This takes the hull from x = 10 to 16. With the next step the body reaches z = 2.2, so the
  // rays below aim at the hull's old and new centres.
  w.object("Car/Hull").transform().setLocalPosition(Vec3(6, 0, 0));
  w.step(1, 0.02);
  EXPECT_FALSE(physics().raycast(Vec3(10, 10, 2.2f), Vec3(0, -1, 0), 50.0f, layer(8)));
  auto hit = physics().raycast(Vec3(16, 10, 2.2f), Vec3(0, -1, 0), 50.0f, layer(8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Hull");
}

}  // namespace
}  // namespace hs::test
