/*
 * Checks which trigger and collision messages the physics sends, to which objects and in what
 * order. Probe components in small JSON scenes append one text line per message to a single static
 * list, and the tests step a TestWorld and compare that list, whole or without its stay lines. The
 * list outlives any world, so it is cleared before each test and again where only what follows
 * matters. ElementsAre is order-sensitive, so the sequence is checked too: one collider's object,
 * then the other's, then the object that holds the body.
 */
#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace hs::test {
namespace {

using ::testing::ElementsAre;

// Writes "label:message:other object" for every physics message it hears, and keeps the
// last collision it was told about.
class PhysicsProbe : public Component {
  HS_COMPONENT(PhysicsProbe)
 public:
  // Shared by the probes of all worlds, so the order of lines is the order in which messages
  // arrived across objects. It stays filled until someone clears it, even after the world that
  // wrote it is gone.
  static std::vector<std::string>& heard() {
    static std::vector<std::string> lines;
    return lines;
  }
  std::string label;
  Collision lastCollision;

  void reflect(Reflector& r) override { r.field("label", label); }
  void onTriggerEnter(Collider& other) override { note("triggerEnter", other); }
  void onTriggerStay(Collider& other) override { note("triggerStay", other); }
  void onTriggerExit(Collider& other) override { note("triggerExit", other); }
  // Only the enter stores the collision. Stays and exits leave it alone, so a test that reads it
  // many steps later still finds the velocity of the impact, not that of a ball at rest.
  void onCollisionEnter(const Collision& c) override { lastCollision = c; note("enter", *c.collider); }
  void onCollisionStay(const Collision& c) override { note("stay", *c.collider); }
  void onCollisionExit(const Collision& c) override { note("exit", *c.collider); }

 private:
  // The other side is named by the object its collider sits on, not by its body: the ground hears
  // "ground:enter:Shape", although the RigidBody is on Ball.
  void note(const char* what, Collider& other) {
    heard().push_back(label + ":" + what + ":" + other.gameObject().name());
  }
};
HS_REGISTER_COMPONENT(PhysicsProbe);

constexpr float kStep = 0.02f;

// What the probes heard, without the stays (their count depends on timing, not on logic).
std::vector<std::string> heardExceptStays() {
  std::vector<std::string> out;
  // The two kinds of stay are spelled differently: "triggerStay" has a capital, while a
  // collision's "stay" is matched with its colons so that a label or object name containing the
  // word is not dropped.
  for (auto& line : PhysicsProbe::heard())
    if (line.find("Stay") == std::string::npos && line.find(":stay:") == std::string::npos) out.push_back(line);
  return out;
}

int count(std::string_view line) {
  return int(std::count(PhysicsProbe::heard().begin(), PhysicsProbe::heard().end(), line));
}

class PhysicsMessages : public ::testing::Test {
 protected:
  void SetUp() override { PhysicsProbe::heard().clear(); }
  TestWorld w;
};

// A ball whose collider sits on a child object drops 0.2 m onto a box.
const char* kDrop = R"({"objects": [
  {"name": "Ground", "components": [{"type": "BoxCollider", "size": [10, 1, 10]},
                                    {"type": "PhysicsProbe", "label": "ground"}]},
  {"name": "Ball", "position": [0, 1.2, 0],
   "components": [{"type": "RigidBody"}, {"type": "PhysicsProbe", "label": "ball"}],
   "children": [{"name": "Shape", "components": [{"type": "SphereCollider", "radius": 0.5},
                                                 {"type": "PhysicsProbe", "label": "shape"}]}]}
]})";

TEST_F(PhysicsMessages, AContactReachesBothSidesAndTheBodysObjectOncePerBeginAndEnd) {
  w.load(kDrop);
  w.step(50, kStep);
  EXPECT_THAT(heardExceptStays(), ElementsAre("ground:enter:Shape", "shape:enter:Ground", "ball:enter:Ground"));
  EXPECT_GT(count("ball:stay:Ground"), 10);

  PhysicsProbe::heard().clear();
  // At 8 m/s upwards the ball is roughly 0.7 m clear of the ground after these 5 steps, and far
  // from falling back, so only the exits can be heard.
  w.object("Ball").getComponent<RigidBody>()->addForce(Vec3(0, 8, 0), ForceMode::VelocityChange);
  w.step(5, kStep);
  EXPECT_THAT(heardExceptStays(), ElementsAre("ground:exit:Shape", "shape:exit:Ground", "ball:exit:Ground"));
}

TEST_F(PhysicsMessages, EachSideSeesTheOtherWithNormalsPointingAtItself) {
  w.load(kDrop);
  w.step(30, kStep);
  const Collision& ballSide = w.object("Ball").getComponent<PhysicsProbe>()->lastCollision;
  const Collision& groundSide = w.object("Ground").getComponent<PhysicsProbe>()->lastCollision;

  EXPECT_EQ(ballSide.gameObject, &w.object("Ground"));
  EXPECT_EQ(ballSide.body, nullptr);
  ASSERT_FALSE(ballSide.contacts.empty());
  // A normal points towards the side that receives the message: up for the ball resting on top,
  // and down for the ground below.
  EXPECT_NEAR(ballSide.contacts[0].normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(ballSide.contacts[0].point.y, 0.5f, 0.05f);
  // The velocity is the other side's minus the receiver's own. A 0.2 m fall ends at about 2 m/s
  // downwards, so the ball sees 0 - (-2) = 2 and the ground sees -2.
  EXPECT_NEAR(ballSide.relativeVelocity.y, 2.0f, 0.2f);  // the ground rushing up at the ball

  // The collider's own object and the body are reported separately, and here they are on different
  // objects: the child Shape and its parent Ball.
  EXPECT_EQ(groundSide.gameObject, &w.object("Ball/Shape"));
  EXPECT_EQ(groundSide.body, w.object("Ball").getComponent<RigidBody>());
  ASSERT_FALSE(groundSide.contacts.empty());
  EXPECT_NEAR(groundSide.contacts[0].normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(groundSide.relativeVelocity.y, -2.0f, 0.2f);
}

// A kinematic body carried through a trigger gate along x, 0.1 m per step. A static post
// stands inside the gate and must not set it off.
const char* kGate = R"({"objects": [
  {"name": "Gate", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 4, 4]},
                                  {"type": "PhysicsProbe", "label": "gate"}]},
  {"name": "Post", "position": [0, 0, 1.5], "components": [{"type": "BoxCollider", "size": [0.5, 4, 0.5]}]},
  {"name": "Mover", "position": [-3, 0, 0],
   "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "PhysicsProbe", "label": "mover"}],
   "children": [{"name": "Hull", "components": [{"type": "BoxCollider"},
                                                {"type": "PhysicsProbe", "label": "hull"}]}]}
]})";

// The mover goes from x = -3 to 3. The post spans z = 1.25 to 1.75 and the hull only -0.5 to 0.5,
// so the two never meet, and any line naming Post would mean that the gate reacted to a static
// collider.
TEST_F(PhysicsMessages, ABodyPassingThroughATriggerEntersAndExitsOnceOnEverySide) {
  w.load(kGate);
  auto& mover = *w.object("Mover").getComponent<RigidBody>();
  for (int i = 1; i <= 60; ++i) {
    mover.movePosition(Vec3(-3.0f + 0.1f * i, 0, 0));
    w.step(1, kStep);
  }
  EXPECT_THAT(heardExceptStays(), ElementsAre("gate:triggerEnter:Hull", "hull:triggerEnter:Gate",
                                              "mover:triggerEnter:Gate", "gate:triggerExit:Hull",
                                              "hull:triggerExit:Gate", "mover:triggerExit:Gate"));
  // Overlapping from x = -1 to 1: about 20 steps, less the enter and exit steps.
  EXPECT_NEAR(count("gate:triggerStay:Hull"), 18, 2);
}

TEST_F(PhysicsMessages, ATriggerLeavingTheSimulationSendsTheExitAtOnce) {
  // A coin trigger with a kinematic car parked inside it.
  const char* scene = R"({"objects": [
    {"name": "Coin", "components": [{"type": "SphereCollider", "isTrigger": true}]},
    {"name": "Car", "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"},
                                   {"type": "PhysicsProbe", "label": "car"}]}
  ]})";
  struct Case {
    const char* name;
    void (*leave)(TestWorld&);
  };
  // Coin and car share the origin, so they overlap from the start. The destroy case adds a frame
  // of zero length, which lets the destruction go through without simulated time passing, so the
  // exit cannot depend on a later physics step.
  const Case cases[] = {
      {"collider disabled", [](TestWorld& world) { world.object("Coin").getComponent<Collider>()->setEnabled(false); }},
      {"object deactivated", [](TestWorld& world) { world.object("Coin").setActive(false); }},
      {"object destroyed", [](TestWorld& world) { world->destroy(world.object("Coin")); world.step(1, 0.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case uses up its coin, so each needs a world of its own.
    TestWorld trial;
    trial.load(scene);
    trial.step(3, kStep);
    PhysicsProbe::heard().clear();
    c.leave(trial);
    EXPECT_THAT(PhysicsProbe::heard(), ElementsAre("car:triggerExit:Coin"));
    // Further steps must neither repeat the exit nor bring a stay or a new enter from the coin
    // that has left.
    trial.step(3, kStep);
    EXPECT_THAT(PhysicsProbe::heard(), ElementsAre("car:triggerExit:Coin"));
  }
}

TEST_F(PhysicsMessages, LayersThatDoNotCollideNeitherTouchNorTrigger) {
  w.load(R"({"objects": [
    {"name": "Ground", "layer": 2, "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
    {"name": "Sensor", "layer": 2, "position": [0, 3, 0],
     "components": [{"type": "BoxCollider", "isTrigger": true}]},
    {"name": "Ghost", "layer": 7, "position": [0, 5, 0],
     "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}, {"type": "PhysicsProbe", "label": "ghost"}]}
  ]})");
  w->system<PhysicsWorld>().setLayerCollision(2, 7, false);
  w.step(100, kStep);
  EXPECT_THAT(PhysicsProbe::heard(), ::testing::IsEmpty());
  // An empty list alone would also fit a ghost that never moved. Two seconds of falling from y = 5
  // take it past the sensor at 3 and the ground at 0, which shows that it did meet both.
  EXPECT_LT(w.object("Ghost").transform().position().y, -5.0f);  // fell through the ground
}

// A level's static colliders stand still for long stretches; one the game moves or re-layers
// after that must still be seen from the next step.
TEST_F(PhysicsMessages, AStaticColliderChangedAfterQuietStepsIsSeenAtOnce) {
  // A parked car and a gate on a post, away from the car and on a layer the car ignores.
  const char* scene = R"({"objects": [
    {"name": "Post", "position": [20, 0, 0],
     "children": [{"name": "Gate", "layer": 2, "components": [{"type": "BoxCollider", "isTrigger": true}]}]},
    {"name": "Car", "layer": 7, "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"},
                                               {"type": "PhysicsProbe", "label": "car"}]}
  ]})";
  struct Case {
    const char* name;
    void (*change)(TestWorld&);
    bool seen;  // the car hears the gate afterwards
  };
  // The gate starts 20 m from the car on layer 2, which the car's layer 7 ignores. It is heard
  // only once it has both reached the origin and changed to layer 0, so the first case, which only
  // moves it, expects silence.
  const Case cases[] = {
      {"gate moved, still on an ignored layer", [](TestWorld& world) { world.object("Post/Gate").transform().setPosition(Vec3(0)); }, false},
      {"gate moved and re-layered",
       [](TestWorld& world) {
         world.object("Post/Gate").transform().setPosition(Vec3(0));
         world.object("Post/Gate").setLayer(0);
       },
       true},
      {"post moved, gate re-layered first",
       [](TestWorld& world) {
         world.object("Post/Gate").setLayer(0);
         world.step(3, kStep);
         // Only the parent moves here. The gate's own local position does not change, so its new
         // place has to be picked up through the post. The three steps before this must stay
         // silent, since the list was cleared ahead of the change.
         world.object("Post").transform().setPosition(Vec3(0));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld trial;
    trial.load(scene);
    trial->system<PhysicsWorld>().setLayerCollision(2, 7, false);
    trial.step(5, kStep);
    PhysicsProbe::heard().clear();
    c.change(trial);
    // A single step, so a change noticed one step late fails the case.
    trial.step(1, kStep);
    if (c.seen) EXPECT_THAT(PhysicsProbe::heard(), ElementsAre("car:triggerEnter:Gate"));
    else EXPECT_THAT(PhysicsProbe::heard(), ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace hs::test
