// The level builder's track pieces laid out from small descriptions: where the nodes, water,
// islands and set pieces land, and what the built race template hands the game.

#include "tools/level_builder/level_content.h"
#include "tools/level_builder/track_layout.h"
#include "tools/level_builder/track_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace hs::levels {
namespace {

using Json = nlohmann::json;

// Wraps the pieces in a complete description, then merges `extra` over it, so a key given there
// replaces the default of the same name. The name "Test" matters to later checks, which expect
// parent paths such as "Test/Props".
TrackPlan plan(Json pieces, Json extra = Json::object()) {
  Json d = {{"name", "Test"}, {"countdown", 60}, {"width", 20}, {"pieces", std::move(pieces)}};
  d.update(extra);
  return readTrackPlan(d);
}

Vec3 flat(Vec3 v) { return Vec3(v.x, 0.0f, v.z); }

// Where a point lies on a block's footprint, seen from above, with the block's own axes.
bool onFootprint(const Block& b, Vec3 p) {
  // Only the yaw is kept: a sloped block counts with its full length, and height plays no part.
  // The comparisons are strict, so a point exactly on the edge is outside.
  const Quat q = eulerToQuat(Vec3(0.0f, b.euler.y, 0.0f));
  const Vec3 d = flat(p - b.center);
  return std::abs(glm::dot(d, forwardOf(q))) < b.size.z * 0.5f && std::abs(glm::dot(d, rightOf(q))) < b.size.x * 0.5f;
}

// Degrees; a positive angle turns right, which is what the sign in the test below relies on.
struct Turn {
  float angle;
};
class BankedCurve : public ::testing::TestWithParam<Turn> {};

TEST_P(BankedCurve, LeansIntoTheTurnEasingInAndOutWithItsNodesInDrivingOrder) {
  const float angle = GetParam().angle;
  const TrackLayout layout = layOutTrack(plan(
      {{{"straight", 100}}, {{"curve", angle}, {"radius", 150}, {"bank", 12}}, {{"straight", 100}}, {{"finish", 100}}}));
  // The curve's blocks: those between the two straights' blocks.
  std::vector<Block> curve(layout.road.begin() + 1, layout.road.end() - 2);
  // The slice above drops one block at the start and two at the end, for the closing straight and
  // the finish. The minimum also keeps front(), back() and the middle index below valid.
  ASSERT_GE(curve.size(), 10u);
  // On a right turn the inside is the right-hand side, so the right vector must point down. On a
  // left turn it must point up, and the factor -1 makes both cases negative.
  const float turnSign = angle > 0.0f ? 1.0f : -1.0f;
  float steepest = 0.0f;
  for (const Block& b : curve) {
    // The edge on the inside of the turn is the lower one.
    const float insideRise = rightOf(eulerToQuat(b.euler)).y * turnSign;
    EXPECT_LT(insideRise, 0.0f);
    steepest = std::max(steepest, -insideRise);
  }
  // The right vector has length one, so its height is the sine of the lean: 12 degrees gives about
  // 0.208, and the arcsine turns the steepest block back into degrees.
  EXPECT_NEAR(std::asin(steepest) * kRadToDeg, 12.0f, 0.5f);
  // The first and last blocks must roll less than the middle one, which is how easing in and out
  // shows up.
  EXPECT_LT(std::abs(curve.front().euler.z), std::abs(curve[curve.size() / 2].euler.z));
  EXPECT_LT(std::abs(curve.back().euler.z), std::abs(curve[curve.size() / 2].euler.z));

  // Each node lies further round the turn than the one before, none on the way back.
  float distance = -1.0f;
  // The distance is summed afresh from the first node up to this one, whose index is found by
  // comparing addresses. The first node gives 0, hence the start at -1. Summed lengths cannot
  // shrink, so this loop catches neighbours on the same spot, and direction is left to the next
  // loop.
  for (const NodeSpot& n : layout.nodes) {
    float along = 0.0f;
    for (std::size_t i = 0; i < layout.nodes.size() && &layout.nodes[i] != &n; ++i)
      along += glm::length(flat(layout.nodes[i + 1].spot.position - layout.nodes[i].spot.position));
    EXPECT_GT(along, distance);
    distance = along;
  }
  for (std::size_t i = 1; i < layout.nodes.size(); ++i) {
    const Vec3 step = flat(layout.nodes[i].spot.position - layout.nodes[i - 1].spot.position);
    const Vec3 facing = forwardOf(eulerToQuat(Vec3(0.0f, layout.nodes[i - 1].spot.yaw, 0.0f)));
    // A positive dot product means the next node is less than 90 degrees off the way the previous
    // one faces.
    EXPECT_GT(glm::dot(step, facing), 0.0f) << "node " << i << " lies behind node " << i - 1;
  }
}

// One angle of each sign, so both values of turnSign are used.
INSTANTIATE_TEST_SUITE_P(BothWays, BankedCurve, ::testing::Values(Turn{90.0f}, Turn{-60.0f}));

TEST(Gap, ItsFarNodeIsNotForRespawnAndTheRespawnVolumeLiesOnTheLandingRoad) {
  const TrackLayout layout = layOutTrack(plan({{{"straight", 120}},
                                               {{"ramp", 30}, {"climb", 16}},
                                               {{"gap", 20}, {"water", true}},
                                               {{"straight", 120}},
                                               {{"finish", 100}}}));
  // The 120 m straight and the 30 m ramp put the lip near z 150, and the 20 m gap puts the landing
  // near 170. The window from 145 to 190 takes in both.
  const float edge = 150.0f;  // about where the ramp's 30 m end
  int farNodes = 0;
  for (const NodeSpot& n : layout.nodes) {
    const float z = n.spot.position.z;
    if (z > edge - 5.0f && z < edge + 40.0f) {
      EXPECT_TRUE(n.notForRespawn) << "a node at z " << z << " puts a respawned car at the gap";
      ++farNodes;
    }
  }
  EXPECT_EQ(farNodes, 2);  // the lip and the far edge
  // Fatal, because the next check indexes the first respawn point.
  ASSERT_EQ(layout.respawnPoints.size(), 1u);
  EXPECT_TRUE(std::any_of(layout.road.begin(), layout.road.end(),
                          [&](const Block& b) { return onFootprint(b, layout.respawnPoints[0].position); }));

  // The water fills the open air between the lip and the landing, on the land below it.
  ASSERT_EQ(layout.water.size(), 1u);
  const Block& water = layout.water[0];
  EXPECT_NEAR(water.center.y, layout.groundY, 0.1f);
  const Vec3 lip = layout.stuntLips[0].volume.center;
  // No curve comes before the gap, so the road still runs along +z and the far edge is the lip
  // moved 20 m in z. Height is ignored by the footprint test.
  const Vec3 farEdge = lip + Vec3(0.0f, 0.0f, 20.0f);
  for (Vec3 p : {lip, (lip + farEdge) * 0.5f, farEdge}) EXPECT_TRUE(onFootprint(water, p));
  // Wider than the 20 m road, so the water shows on both sides of it.
  EXPECT_GT(water.size.x, 20.0f);
}

TEST(SeaLevel, TheGapBetweenTwoIslandsIsOpenWaterAndTheLandStandsAboveTheSea) {
  const TrackLayout layout = layOutTrack(plan(
      {{{"straight", 150}}, {{"ramp", 30}, {"climb", 16}}, {{"gap", 24}}, {{"straight", 150}}, {{"finish", 100}}},
      {{"sea", true}}));
  ASSERT_FALSE(layout.islands.empty());
  // The far side of the lip's volume, its centre plus half its depth. From there 12 m is the
  // middle of the 24 m gap, and 60 m is 36 m past its far edge.
  const float lipZ = layout.stuntLips[0].volume.center.z + layout.stuntLips[0].volume.size.z * 0.5f;
  const Vec3 overGap(0.0f, 0.0f, lipZ + 12.0f);
  const Vec3 start(0.0f, 0.0f, 50.0f), beyond(0.0f, 0.0f, lipZ + 60.0f);
  auto onLand = [&](Vec3 p) {
    return std::any_of(layout.islands.begin(), layout.islands.end(), [&](const Block& b) { return onFootprint(b, p); });
  };
  EXPECT_FALSE(onLand(overGap)) << "an island reaches under the gap";
  EXPECT_TRUE(onLand(start));
  EXPECT_TRUE(onLand(beyond));
  // A block's position is its centre, so the land's surface is half its height further up.
  for (const Block& land : layout.islands) EXPECT_NEAR(land.center.y + land.size.y * 0.5f, layout.groundY, 0.01f);
  EXPECT_LT(layout.seaY, layout.groundY);

  // The built race: the sea is water, and the revive volume's top is the sea, not the land.
  const Json race = Json(raceTemplate(plan({{{"straight", 150}}, {{"gap", 24}}, {{"finish", 100}}}, {{"sea", true}}),
                                      layOutTrack(plan({{{"straight", 150}}, {{"gap", 24}}, {{"finish", 100}}},
                                                       {{"sea", true}}))))["objects"][0];
  // This race comes from a shorter plan without the ramp, so comparing it with layout.seaY relies
  // on both plans having the same sea level. The flag starts false so that a missing Environment
  // or Sea fails the test.
  bool sea = false;
  for (const Json& part : race["children"]) {
    if (part["name"] == "Environment")
      for (const Json& e : part["children"])
        if (e["name"] == "Sea") sea = e["template"] == "templates/environment/water.json";
    if (part["name"] == "Revive")
      EXPECT_NEAR(part["position"][1].get<float>() + part["components"][0]["size"][1].get<float>() * 0.5f,
                  layout.seaY, 0.01f);
  }
  EXPECT_TRUE(sea);
}

TEST(MegaRamp, ClimbsHighAndLandsOnAWideSlopeBackDownToTheRoad) {
  const TrackLayout layout = layOutTrack(plan({{{"straight", 100}},
                                               {{"megaramp", 90}, {"climb", 22}, {"flight", 20}, {"landing", 130}},
                                               {{"straight", 100}},
                                               {{"finish", 100}}}));
  // The camera set piece stands at the lip and serves as its position here; at() throws, failing
  // the test, if there is none.
  const Vec3 lip = layout.setPieces.at(0).position;
  EXPECT_EQ(layout.setPieces[0].kind, "slowmo-camera");
  EXPECT_GT(lip.y, 15.0f);
  // The landing is expected to be the last block in the ramp list.
  const Block& landing = layout.ramps.back();
  EXPECT_GT(landing.size.x, 20.0f);  // wider than the road
  // Half a length back from the centre along the block's own forward axis is the end nearest the
  // lip, the top of a slope that runs downhill. It must lie the 20 m flight beyond the lip.
  const Vec3 landingTop = landing.center + forwardOf(eulerToQuat(landing.euler)) * (-landing.size.z * 0.5f);
  EXPECT_LT(landingTop.y, lip.y);
  EXPECT_NEAR(landingTop.z - lip.z, 20.0f, 1.0f);
  // The road goes on at its starting height.
  EXPECT_NEAR(layout.road.back().center.y + kRoadThickness * 0.5f, 0.0f, 0.01f);
  int notForRespawn = 0;
  // Each flag adds 0 or 1, so the sum counts the nodes closed to respawning.
  for (const NodeSpot& n : layout.nodes) notForRespawn += n.notForRespawn;
  EXPECT_EQ(notForRespawn, 2);  // the lip and the landing's edge
}

TEST(SetPieces, StandOnTheRoadsCentreTurnedAlongItAndGoUnderTheRaceParentsTheyBelongTo) {
  const TrackPlan p = plan({{{"straight", 100}},
                            {{"curve", 90}, {"radius", 100}},
                            {{"straight", 200}, {"stack", true}, {"board", true}, {"obstacle", true}, {"heli", true}},
                            {{"finish", 100}}});
  const TrackLayout layout = layOutTrack(p);
  ASSERT_EQ(layout.setPieces.size(), 4u);
  // The first straight ends at z 100 and the right turn of radius 100 adds another 100, leaving
  // the road heading along +x. Each piece on the last straight therefore has z 200 and yaw 90,
  // however far along it stands.
  for (const SetPiece& s : layout.setPieces) {
    EXPECT_NEAR(s.yaw, 90.0f, 0.01f) << s.kind;
    EXPECT_NEAR(s.position.y, 0.0f, 0.01f) << s.kind;           // on the surface
    EXPECT_NEAR(s.position.z, 100.0f + 100.0f, 0.5f) << s.kind;  // on the centre line after the turn
  }
  const Json race = Json(raceTemplate(p, layout))["objects"][0];
  // Collects template paths in child order and skips children without one. The comparisons below
  // are exact, so an extra piece or a changed order fails, and the heli must not turn up in either
  // group.
  auto templatesUnder = [&](const std::string& group) {
    std::vector<std::string> found;
    for (const Json& part : race["children"])
      if (part["name"] == group)
        for (const Json& c : part["children"])
          if (c.contains("template")) found.push_back(c["template"]);
    return found;
  };
  EXPECT_EQ(templatesUnder("Props"), (std::vector<std::string>{"templates/props/prop-stack.json",
                                                               "templates/props/target-board.json"}));
  EXPECT_EQ(templatesUnder("Dynamics"), std::vector<std::string>{"templates/props/moving-obstacle.json"});
  const Json& manager = race["components"][0];
  // The parents are paths from the root, whose first part is the plan's name.
  EXPECT_EQ(manager["PhysicalPropsParent"], "Test/Props");
  EXPECT_EQ(manager["DynamicsParent"], "Test/Dynamics");
}

// The message is a fragment to be found anywhere in the error text, not the whole of it.
struct Refused {
  const char* description;
  const char* message;
};
class RefusedPlan : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedPlan, NamesThePieceAndWhy) {
  try {
    // Reading and laying out share the try block, so a plan may be refused at either stage.
    // Another exception type is not caught here and fails the test.
    layOutTrack(readTrackPlan(Json::parse(GetParam().description)));
    FAIL() << "built";
  } catch (const PlanError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Pieces are numbered from 0 in the messages: a bank of 40 on the second piece is reported as
// "pieces[1].bank". The last two cases concern the plan as a whole and name no piece.
INSTANTIATE_TEST_SUITE_P(
    Pieces, RefusedPlan,
    ::testing::Values(
        Refused{R"({"name": "T", "pieces": [{"straight": 60, "obstacle": true}, {"finish": 50}]})",
                "pieces[0].obstacle: needs 65 m"},
        Refused{R"({"name": "T", "pieces": [{"straight": 60}, {"curve": 30, "radius": 90, "boost": true}, {"finish": 50}]})",
                "pieces[1]: boost pads"},
        Refused{R"({"name": "T", "pieces": [{"straight": 60, "bank": 10}, {"finish": 50}]})", "pieces[0].bank"},
        Refused{R"({"name": "T", "pieces": [{"straight": 60}, {"curve": 30, "radius": 90, "bank": 40}, {"finish": 50}]})",
                "pieces[1].bank"},
        Refused{R"({"name": "T", "pieces": [{"straight": 60, "water": true}, {"finish": 50}]})", "pieces[0].water"},
        Refused{R"({"name": "T", "pieces": [{"straight": 60}, {"megaramp": 60, "climb": 20, "flight": 20}, {"finish": 50}]})",
                "pieces[1].landing"},
        Refused{R"({"name": "T", "free": true, "pieces": [{"straight": 60}, {"finish": 50}]})", "free map has no finish"},
        Refused{R"({"name": "T", "kickers": [{"x": 1}], "pieces": [{"straight": 60}, {"finish": 50}]})",
                "only the free map"}));

TEST(FreeMap, CountsTheTimeUpOnSolidGroundWithNoFinishOrReviveAndAWallRoundIt) {
  // The pieces close into a loop: 200 m out, a half turn 200 m across, 200 m back and another half
  // turn. The kicker at x 100, z 100 stands in the middle of it, off the road.
  const TrackPlan p = plan({{{"straight", 200}}, {{"curve", 180}, {"radius", 100}}, {{"straight", 200}},
                            {{"curve", 180}, {"radius", 100}}},
                           {{"free", true}, {"kickers", {{{"x", 100}, {"z", 100}, {"yaw", 0}}}}});
  const TrackLayout layout = layOutTrack(p);
  EXPECT_TRUE(layout.walls.empty());  // the road is open to the ground
  // The pieces hold no ramp, so the single lip belongs to the kicker.
  EXPECT_EQ(layout.stuntLips.size(), 1u);
  const Json race = Json(raceTemplate(p, layout))["objects"][0];
  const Json& manager = race["components"][0];
  EXPECT_EQ(manager["winFactor"], "FinishingFirst");
  // The key must be absent altogether; a value of false would fail too.
  EXPECT_FALSE(manager.contains("isReverseTimer"));
  EXPECT_EQ(race["components"][1]["type"], "FreeModeRespawning");
  // Both start false, so a missing group fails the test as surely as a wrong one. The boundary
  // needs exactly four children, and the valley at least one box collider among its components.
  bool solidGround = false, boundary = false;
  for (const Json& part : race["children"]) {
    const std::string name = part.value("name", "");
    EXPECT_NE(name, "Finish");
    EXPECT_NE(name, "Revive");
    if (name == "Boundary") boundary = part["children"].size() == 4;
    if (name == "Environment")
      for (const Json& e : part["children"])
        if (e["name"] == "Valley")
          for (const Json& c : e["components"]) solidGround |= c["type"] == "BoxCollider";
  }
  EXPECT_TRUE(solidGround);
  EXPECT_TRUE(boundary);
}

}  // namespace
}  // namespace hs::levels
