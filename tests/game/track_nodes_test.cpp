/*
 * Checks how a car works through the nodes of a race path: which ones it collects, where it heads
 * next, and which nodes become its respawn point and wrong-way reference. Most fixture tests push
 * node colliders straight into the car's trigger handler, then read the outcome from the path
 * controller, the alert, the car and the nodes. One test holds a key down and lets the car drive
 * into them instead. Two separate suites check the progress fraction and the node numbering.
 */
#include "engine/input/input_injector.h"
#include "engine/physics/collider.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"
#include "game/race/Node.h"
#include "game/race/PathController.h"
#include "game/race/PositionManager.h"
#include "game/race/RaceManager_ZR.h"
#include "game/race/WrongTurnAlert.h"
#include "support/mini_race.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

class TrackNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    w.load(miniRace());
    car = w->findObjectOfType<CarController_ZR>();
    path = car->getComponent<PathController>();
    wrongWay = car->getComponent<WrongTurnAlert>();
    race = w->findObjectOfType<RaceManager_ZR>();
    // Set before the first step, so that the components' first frame already finds a race. The
    // tests start from the state that frame leaves, with the car heading for node 0.
    GameManager::Instance(w.world())->Race = race;  // as the level build hands it over
    w.step();
  }
  GameObject& node(int i) { return w.object("Race/N" + std::to_string(i)); }
  // Calls the handler directly, so nodes can be met in any order, and more than once, without
  // moving the car.
  void enter(int i) { car->onTriggerEnter(*node(i).getComponent<Collider>()); }
  void collectUpTo(int last) {
    for (int i = 0; i <= last; ++i) enter(i);
  }

  TestWorld w{HS_CONTENT_DIR};
  CarController_ZR* car = nullptr;
  PathController* path = nullptr;
  WrongTurnAlert* wrongWay = nullptr;
  RaceManager_ZR* race = nullptr;
};

TEST_F(TrackNodes, TheRaceHandsItsPathOverAndTheCarHeadsForTheFirstNode) {
  EXPECT_EQ(path->CurrentNode.get(), &node(0));
  EXPECT_EQ(path->CurrentNodeIndex, 0);
  EXPECT_EQ(path->PM->Nodes.size(), 5u);
}

TEST_F(TrackNodes, ANodeAheadOfTheTargetOnlyMovesTheWrongWayReference) {
  enter(3);
  EXPECT_EQ(path->CurrentNodeIndex, 0);
  EXPECT_EQ(wrongWay->PointForWrongway.get(), &node(3));
  // An early touch must not mark the node, or it would count as passed when its turn comes.
  EXPECT_FALSE(node(3).getComponent<Node>()->UserPassed);

  enter(0);
  EXPECT_EQ(path->CurrentNodeIndex, 1);
  EXPECT_EQ(car->NumberOfNodesCovered, 1);
  EXPECT_EQ(path->CurrentNode.get(), &node(1));
  EXPECT_EQ(wrongWay->PointForWrongway.get(), &node(1));  // the next node, after a collection

  enter(0);  // already passed
  EXPECT_EQ(path->CurrentNodeIndex, 1);
  EXPECT_EQ(wrongWay->PointForWrongway.get(), &node(0));
}

TEST_F(TrackNodes, ACheckpointMarkerGoesOnceAndItsNodeCannotBeCollectedAgain) {
  collectUpTo(1);
  EXPECT_FALSE(w->find("Race/N1/Marker"));
  EXPECT_EQ(path->CurrentNodeIndex, 2);
  enter(1);
  EXPECT_EQ(path->CurrentNodeIndex, 2);
  EXPECT_EQ(car->NumberOfNodesCovered, 2);
}

TEST_F(TrackNodes, ANodeNotForRespawnLeavesTheRespawnPointAtTheLastOneCollected) {
  collectUpTo(1);
  EXPECT_EQ(wrongWay->PointForRespawn.get(), &node(1));
  enter(2);
  EXPECT_EQ(path->CurrentNodeIndex, 3);
  EXPECT_EQ(wrongWay->PointForRespawn.get(), &node(1));
  enter(3);
  EXPECT_EQ(wrongWay->PointForRespawn.get(), &node(3));
}

// Nodes 0 to 3 are collected, which gives index 4 and a count of 4. Node 4 only switches the
// target to the end wall and stays unpassed.
TEST_F(TrackNodes, TheLastNodeHeadsForTheEndWallEveryTimeWithoutAdvancing) {
  collectUpTo(4);
  EXPECT_EQ(path->CurrentNode.get(), race->EndWall.get());
  EXPECT_EQ(path->CurrentNodeIndex, 4);
  EXPECT_EQ(car->NumberOfNodesCovered, 4);
  EXPECT_FALSE(node(4).getComponent<Node>()->UserPassed);

  // Aims the car back at the last node by hand; as that node was not marked passed, entering it
  // must give the end wall once more.
  path->CurrentNode = &node(4);
  enter(4);
  EXPECT_EQ(path->CurrentNode.get(), race->EndWall.get());
  EXPECT_EQ(path->CurrentNodeIndex, 4);
}

TEST_F(TrackNodes, DrivingThePathCollectsEveryNodeAndMeasuresProgressWithinEachSegment) {
  InputInjector(w->system<Input>()).keyDown(Key::Up);
  int lastIndex = 0;
  // The limit of 480 frames ends the run if the car never gets there, and the checks after the
  // loop then fail.
  for (int frame = 0; frame < 60 * 8 && path->CurrentNode != race->EndWall; ++frame) {
    w.step();
    if (path->CurrentNodeIndex == 0) continue;
    lastIndex = path->CurrentNodeIndex;
    // The car's front reaches a node's volume a few metres before its centre passes the node.
    EXPECT_GE(path->DistanceCovered, lastIndex * 1000.0f - 1.5f);
    // Each index is worth 1000, so at index 2 the value must lie between 1998.5 and 2010.
    EXPECT_LE(path->DistanceCovered, lastIndex * 1000.0f + 10.0f);
  }
  EXPECT_EQ(lastIndex, 4);
  EXPECT_EQ(path->CurrentNode.get(), race->EndWall.get());
  EXPECT_EQ(car->NumberOfNodesCovered, 4);
}

struct FractionCase {
  float z;
  float x;
  float fraction;
};

class PathFraction : public ::testing::TestWithParam<FractionCase> {};

// The fraction is (z - 100) / 40, so z = 120 gives 0.5 even with x = 9 and y = 3, which lie across
// the segment. It is not clamped: z = 90 gives -0.25 and z = 160 gives 1.5.
TEST_P(PathFraction, IsTheProjectionOntoTheSegmentBetweenTwoNodes) {
  const FractionCase& c = GetParam();
  EXPECT_FLOAT_EQ(PathController::GetFractionOfPathCovered(Vec3(c.x, 3, c.z), Vec3(0, 0, 100), Vec3(0, 0, 140)),
                  c.fraction);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathFraction,
                         ::testing::Values(FractionCase{100, 0, 0.0f}, FractionCase{140, 0, 1.0f},
                                           FractionCase{120, 9, 0.5f}, FractionCase{90, 0, -0.25f},
                                           FractionCase{160, -4, 1.5f}));

// The first path lists C, A, B, so they get 0, 1, 2 whatever the order of the children. All start
// at 7, which is no position in that path, so an unnumbered node would show; Other, on the second
// path, keeps it.
TEST(NodeNumbering, GivesEachNodeOfTheFirstPathItsArrayPosition) {
  TestWorld w{HS_CONTENT_DIR};
  w.load(R"({"objects": [{"name": "Race", "components": [{"type": "RaceManager_ZR",
      "RacePaths": [{"nodes": ["Race/C", "Race/A", "Race/B"]}, {"nodes": ["Race/Other"]}]}],
    "children": [{"name": "A", "components": [{"type": "Node", "index": 7}]},
                 {"name": "B", "components": [{"type": "CheckPointNode", "index": 7}]},
                 {"name": "C", "components": [{"type": "Node", "index": 7}]},
                 {"name": "Other", "components": [{"type": "Node", "index": 7}]}]}]})");
  w->findObjectOfType<RaceManager_ZR>()->AssignIndexToNodes();
  EXPECT_EQ(w.object("Race/C").getComponent<Node>()->index, 0);
  EXPECT_EQ(w.object("Race/A").getComponent<Node>()->index, 1);
  EXPECT_EQ(w.object("Race/B").getComponent<Node>()->index, 2);
  EXPECT_EQ(w.object("Race/Other").getComponent<Node>()->index, 7);
}

}  // namespace
}  // namespace hs::test
