// Rays over a track of many static pieces, as a level has them: enough pieces that rays find
// them through a grid laid out over the track, not one by one.

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace hs::test {
namespace {

// Forty 10 m tiles in a row along x, tile i centred at x = 10 i + 5 with its top at
// (i % 3) + 0.5, over a wide plain whose top is at -9.5.
constexpr int kTiles = 40;

std::string track() {
  std::string objects = R"({"name": "Plain", "position": [0, -10, 0],
    "components": [{"type": "BoxCollider", "size": [1000, 1, 1000]}]})";
  for (int i = 0; i < kTiles; ++i)
    objects += R"(, {"name": "Tile)" + std::to_string(i) + R"(", "position": [)" + std::to_string(10 * i + 5) + ", " +
               std::to_string(i % 3) + R"(, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]})";
  return R"({"objects": [)" + objects + "]}";
}

class TrackRays : public ::testing::Test {
 protected:
  void SetUp() override {
    w.load(track());
    w.step();
  }
  // What a ray straight down from 20 m above (x, z) hits first, and at what height.
  std::pair<std::string, float> below(float x, float z = 0.0f) {
    auto hit = w->system<PhysicsWorld>().raycast(Vec3(x, 20, z), Vec3(0, -1, 0), 50.0f);
    if (!hit) return {"", 0.0f};
    return {hit->collider->gameObject().name(), hit->point.y};
  }
  TestWorld w;
};

TEST_F(TrackRays, GroundRaysHitThePieceBelowThem) {
  struct Case {
    float x, z;
    const char* hit;  // empty for a miss
    float height;
  };
  const Case cases[] = {
      {5, 0, "Tile0", 0.5f},     {125, 0, "Tile12", 0.5f}, {255, 4.9f, "Tile25", 1.5f},
      {395, -4.9f, "Tile39", 0.5f}, {170, 40, "Plain", -9.5f}, {-490, -490, "Plain", -9.5f},
      {600, 0, "", 0.0f},        {0, 600, "", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
    const auto [name, height] = below(c.x, c.z);
    EXPECT_EQ(name, c.hit);
    EXPECT_NEAR(height, c.height, 1e-4f);
  }
}

TEST_F(TrackRays, ALongRayAlongTheTrackMeetsEachLowTileOnceNearestFirst) {
  const auto hits = w->system<PhysicsWorld>().raycastAll(Vec3(-50, 0.2f, 0), Vec3(1, 0, 0), 1000.0f);
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(h.collider->gameObject().name());
  std::vector<std::string> expected;
  for (int i = 0; i < kTiles; i += 3) expected.push_back("Tile" + std::to_string(i));
  EXPECT_EQ(names, expected);
}

TEST_F(TrackRays, PiecesMovedRemovedOrBackAreSeenWhereTheyAreAfterTheNextStep) {
  GameObject& moved = w.object("Tile12");
  GameObject& removed = w.object("Tile25");
  moved.transform().setPosition(Vec3(125, 3, 100));
  removed.setActive(false);
  w.step();
  EXPECT_EQ(below(125).first, "Plain");
  EXPECT_EQ(below(125, 100), std::make_pair(std::string("Tile12"), 3.5f));
  EXPECT_EQ(below(255).first, "Plain");

  removed.setActive(true);
  moved.transform().setPosition(Vec3(125, 0, 0));
  w.step();
  EXPECT_EQ(below(255), std::make_pair(std::string("Tile25"), 1.5f));
  EXPECT_EQ(below(125), std::make_pair(std::string("Tile12"), 0.5f));
  EXPECT_EQ(below(125, 100).first, "Plain");
}

}  // namespace
}  // namespace hs::test
