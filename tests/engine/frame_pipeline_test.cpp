/*
 * Runs small components and systems through a test world and checks how a frame is driven. A
 * shared log records the order of phases and component hooks, and further tests cover which hooks
 * a class is visited in, how systems are installed and what happens when a hook throws. The last
 * part loads a scene twice from a temporary content folder, to show that a surviving object keeps
 * its place while the rest of the scene is replaced.
 */
#include "engine/content/reflect.h"
#include "engine/core/class_instance.h"
#include "engine/log/log.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace hs::test {
namespace {

using ::testing::ElementsAre;

// One list shared by the noting system and the hook component, so their entries interleave in the
// order they really ran. It lives as long as the process, so a test clears it before use.
std::vector<std::string>& frameLog() {
  static std::vector<std::string> log;
  return log;
}

// A system that notes each phase it runs in.
class PhaseNoter final : public WorldSystem {
 public:
  explicit PhaseNoter(World&) {}
  void run(World&, Phase phase) override { frameLog().push_back(std::string(phaseName(phase))); }
};

class EveryHook : public Component {
  HS_COMPONENT(EveryHook)
 public:
  void start() override { frameLog().push_back("start"); }
  void fixedUpdate() override { frameLog().push_back("fixedUpdate"); }
  void update() override { frameLog().push_back("update"); }
  void lateUpdate() override { frameLog().push_back("lateUpdate"); }
};

// The empty body is enough, because being visited depends on the override and not on what it does.
class OnlyUpdate : public Component {
  HS_COMPONENT(OnlyUpdate)
 public:
  void update() override {}
};

// Inherits the update override and adds lateUpdate, so its mask must hold both bits.
class OnlyLateThroughABase : public OnlyUpdate {
  HS_COMPONENT(OnlyLateThroughABase)
 public:
  void lateUpdate() override {}
};

class NoHooks : public Component {
  HS_COMPONENT(NoHooks)
};

TEST(FramePipeline, PhasesRunInTheDeclaredOrderComponentsBeforeTheSystemsOfTheirPhase) {
  TestWorld w;
  PhaseNoter noter(w.world());
  w->addSystem(noter, {Phase::Input, Phase::EarlyFrame, Phase::FixedStep, Phase::Update, Phase::LateFrame,
                       Phase::Cameras, Phase::Render, Phase::UI, Phase::Audio, Phase::EndOfFrame});
  w->createObject("Hooks").addComponent<EveryHook>();
  // Drops whatever was logged while the world was being set up, so the list holds this one frame
  // alone.
  frameLog().clear();
  w.step(1, w->time().fixedDeltaTime);  // exactly one physics step
  // start comes before EarlyFrame, in the object's first frame, and each of the three update hooks
  // comes just before the system entry of its own phase.
  EXPECT_THAT(frameLog(), ElementsAre("Input", "start", "EarlyFrame", "fixedUpdate", "FixedStep", "update",
                                      "Update", "lateUpdate", "LateFrame", "Cameras", "Render", "UI", "Audio",
                                      "EndOfFrame"));
}

TEST(FramePipeline, AComponentIsVisitedOnlyInTheHooksItsClassOverrides) {
  struct Case {
    const char* name;
    std::uint8_t hooks, expected;
  };
  const Case cases[] = {
      {"every hook", frameHooksOf<EveryHook>(), kAllFrameHooks},
      {"update only", frameHooksOf<OnlyUpdate>(), kUpdateHook},
      {"late update added by a subclass", frameHooksOf<OnlyLateThroughABase>(), kUpdateHook | kLateUpdateHook},
      {"none", frameHooksOf<NoHooks>(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.hooks, c.expected) << c.name;
}

TEST(FramePipeline, ASystemThatIsNotInstalledIsAnErrorNotMadeOnDemand) {
  World bare;
  EXPECT_EQ(bare.findSystem<PhaseNoter>(), nullptr);
  // Asking with findSystem gives null for a missing system, while system throws; neither creates
  // one.
  EXPECT_THROW(bare.system<PhaseNoter>(), std::logic_error);
  PhaseNoter& installed = bare.install<PhaseNoter>({Phase::Update});
  // Addresses are compared, so a second copy made by the lookup would fail.
  EXPECT_EQ(&bare.system<PhaseNoter>(), &installed);
}

// ---- what a hook throws ----------------------------------------------------------------

class Thrower : public Component {
  HS_COMPONENT(Thrower)
 public:
  // Off by default, so the object in the first test gets through awake and fails only in update;
  // the second test switches it on from the scene's JSON.
  bool contentFault = false;
  void reflect(Reflector& r) override { r.field("contentFault", contentFault); }
  void awake() override {
    if (contentFault) throw ContentError("thrower.json: Thrower: a missing reference");
  }
  void update() override { throw std::runtime_error("broken update"); }
};
// Registration lets scene JSON name the class as a "type"; the hook classes above are added from
// code and have none.
HS_REGISTER_COMPONENT(Thrower);

class Counter : public Component {
  HS_COMPONENT(Counter)
 public:
  int updates = 0;
  void update() override { ++updates; }
};
HS_REGISTER_COMPONENT(Counter);

TEST(FramePipeline, AThrowingHookIsLoggedWithItsObjectAndTheFrameGoesOn) {
  TestWorld w;
  w.load(R"({"objects": [{"name": "Bad", "components": [{"type": "Thrower"}]},
                         {"name": "Good", "components": [{"type": "Counter"}]}]})");
  // Capturing starts after the load, so only messages from the frames are kept.
  log::Capture logged;
  w.step(3);
  EXPECT_TRUE(logged.contains(log::Level::Error, "Bad: Thrower.update failed: broken update"));
  // The throwing object comes first in the scene, yet the counter still gets its update in each of
  // the three frames.
  EXPECT_EQ(w.object("Good").getComponent<Counter>()->updates, 3);
}

TEST(FramePipeline, AContentFaultInAHookEndsTheLoadOnlyOnceEveryObjectIsActive) {
  TestWorld w;
  EXPECT_THROW(w.load(R"({"objects": [{"name": "Bad", "components": [{"type": "Thrower", "contentFault": true}]},
                                      {"name": "Later", "components": [{"type": "Counter"}]}]})"),
               ContentError);
  // The object after the faulty one was still activated, not left half made.
  EXPECT_TRUE(w.object("Later").activeInHierarchy());
  EXPECT_NO_THROW(w.step());  // reported once, not again on the next frame
}

// ---- objects that survive scene loads --------------------------------------------------

// A manager that lives across scenes: the first one keeps the slot, later copies remove
// themselves.
class Survivor : public Component {
  HS_COMPONENT(Survivor)
 public:
  void awake() override {
    // A refused claim means another instance already holds the slot. The early return matters: the
    // copy must not be marked to survive loads.
    if (!ClassInstance<Survivor>::claim(*this)) {
      world().destroy(gameObject());
      return;
    }
    world().dontDestroyOnLoad(gameObject());
  }
  // Passes itself, so that a copy that never got the slot can be told from the holder; the test
  // below expects the first manager still to be in place once the copy is gone.
  void onDestroy() override { ClassInstance<Survivor>::release(*this); }
};
HS_REGISTER_COMPONENT(Survivor);

TEST(FramePipeline, ASurvivorOutlivesTheSceneAndItsLaterDuplicateRemovesItself) {
  TempFolder content;
  // The unnamed stream closes at the end of the statement, so the text is on disk before the world
  // reads it.
  std::ofstream(content / "scenes.json") << R"({"scenes": ["scenes/start.json"]})";
  // ofstream makes no folders, so this has to come before the scene file is written.
  std::filesystem::create_directories(content / "scenes");
  std::ofstream(content / "scenes/start.json")
      << R"({"objects": [{"name": "Manager", "components": [{"type": "Survivor"}]}, {"name": "Scenery"}]})";
  TestWorld w(content.path());
  w->loadScene(0);
  w.step();
  Survivor* first = ClassInstance<Survivor>::get(w.world());
  ASSERT_NE(first, nullptr);
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  Ref<GameObject> scenery = &w.object("Scenery");

  w->loadScene(0);  // the same scene again brings a second manager
  w.step(2);
  EXPECT_FALSE(scenery);
  EXPECT_EQ(ClassInstance<Survivor>::get(w.world()), first);
  EXPECT_EQ(w->findObjectsOfType<Survivor>().size(), 1u);
  // Found again although the old Ref is empty: this is the new scene's object, so the scenery was
  // replaced and not kept.
  EXPECT_NE(w->find("Scenery"), nullptr);
}

}  // namespace
}  // namespace hs::test
