/*
 * Pins the order in which components are awakened, enabled, started, updated, disabled and
 * destroyed, and checks sequences, application messages, per-world class instances and failed
 * loads. Recorder components add "label:event" entries to one journal, and the tests compare it
 * with exact lists after loading, stepping or switching objects. The journal is not part of a
 * world, so tests that read it clear it first. Awake and enable run inside the call that causes
 * them, while start and update wait for a step.
 */
#include "engine/content/content_library.h"
#include "engine/core/class_instance.h"
#include "support/recorder.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Root ─ Child ─ Sleeper (inactive)
//      └ Doomed (destroys itself in its first update)
const char* kHierarchy = R"({
  "objects": [{
    "name": "Root", "components": [{"type": "Recorder", "label": "root"}],
    "children": [
      {"name": "Child", "components": [{"type": "Recorder", "label": "child"}],
       "children": [{"name": "Sleeper", "active": false,
                     "components": [{"type": "Recorder", "label": "sleeper"}]}]},
      {"name": "Doomed", "components": [{"type": "Recorder", "label": "doomed", "destroySelfInUpdate": true}]}
    ]
  }]
})";

// Writes each application message down as a word, in order of arrival. The flag picks the word, so
// a pause message carrying false is heard as "resume".
class Listener : public Component {
  HS_COMPONENT(Listener)
 public:
  std::vector<std::string> heard;
  void onApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
  void onApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
  void onApplicationQuit() override { heard.push_back("quit"); }
};

class Lifecycle : public ::testing::Test {
 protected:
  // Entries left by an earlier test would break the exact comparisons.
  void SetUp() override { journal().clear(); }
  TestWorld w;
};

TEST_F(Lifecycle, LoadAwakensActiveObjectsParentFirstAndStartsBeforeTheFirstUpdate) {
  w.load(kHierarchy);
  // Each object is awakened and enabled before the next is visited. Sleeper is inactive and adds
  // no entry.
  EXPECT_THAT(journal(), ElementsAre("root:awake", "root:enable", "child:awake", "child:enable",
                                     "doomed:awake", "doomed:enable"));
  journal().clear();
  // A Ref can still be tested after its object is gone, when it reads as false.
  Ref<GameObject> doomed = &w.object("Root/Doomed");
  w.step();
  // The doomed object updates once, gets no late update, and goes at the end of the frame.
  EXPECT_THAT(journal(), ElementsAre("root:start", "child:start", "doomed:start", "root:update",
                                     "child:update", "doomed:update", "doomed:disable", "doomed:destroy"));
  EXPECT_FALSE(doomed);
  // Child is the one left: destruction also takes the object out of its parent's list.
  EXPECT_EQ(w.object("Root").childCount(), 1);
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivatingDoesNotAwakeAgain) {
  w.load(kHierarchy);
  w.step();
  journal().clear();
  GameObject& root = w.object("Root");
  GameObject& child = w.object("Root/Child");
  root.setActive(false);
  // Sleeper was never enabled, so it is not told of a disable.
  EXPECT_THAT(journal(), ElementsAre("root:disable", "child:disable"));
  // activeSelf is the object's own flag and keeps its value; activeInHierarchy also depends on the
  // ancestors.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  // The journal cannot show later updates, since it gets an entry only for a component's first
  // one. The frame stepped at the end of this test adds none, so the counter is compared instead.
  int updatesBefore = child.getComponent<Recorder>()->updates;
  w.step(3);
  EXPECT_EQ(child.getComponent<Recorder>()->updates, updatesBefore);

  journal().clear();
  root.setActive(true);
  EXPECT_THAT(journal(), ElementsAre("root:enable", "child:enable"));
  w.step();
  EXPECT_THAT(journal(), ElementsAre("root:enable", "child:enable"));  // no second start
}

TEST_F(Lifecycle, AnInactiveObjectAwakensWhenFirstActivatedAndStartsOnTheNextFrame) {
  w.load(kHierarchy);
  w.step();
  journal().clear();
  GameObject* sleeper = w.object("Root/Child").child(0);
  ASSERT_NE(sleeper, nullptr);
  sleeper->setActive(true);
  EXPECT_THAT(journal(), ElementsAre("sleeper:awake", "sleeper:enable"));
  w.step();
  EXPECT_THAT(journal(), ElementsAre("sleeper:awake", "sleeper:enable", "sleeper:start", "sleeper:update"));
}

TEST_F(Lifecycle, ADisabledComponentIsAwakenedButNotEnabledOrUpdated) {
  w.load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "a", "enabled": false}]}]})");
  w.step(2);
  // Two frames pass without a start or an update: start waits for the first enable, not just for
  // awake.
  EXPECT_THAT(journal(), ElementsAre("a:awake"));
  w.object("A").getComponent<Recorder>()->setEnabled(true);
  w.step();
  EXPECT_THAT(journal(), ElementsAre("a:awake", "a:enable", "a:start", "a:update"));
}

TEST_F(Lifecycle, InstantiatingATemplateRemapsInnerReferencesBeforeActivationRuns) {
  w.load(R"({"objects": []})");
  // This is the template itself, not a copy. Fetching it must not awaken its components.
  GameObject& original = w->system<ContentLibrary>().templateObject("templates/reader.json");
  EXPECT_THAT(journal(), IsEmpty());  // templates stay dormant

  GameObject& copy = w->instantiate(original, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
  // Awake and enable ran inside the call, and the copy's reference already named its own child.
  EXPECT_THAT(journal(), ElementsAre("reader:awake", "reader:enable", "eye:awake", "eye:enable"));
  auto* reader = copy.getComponent<Recorder>();
  GameObject* copiedEye = copy.find("Eye");
  ASSERT_NE(copiedEye, nullptr);
  EXPECT_EQ(reader->other.get(), copiedEye);
  // The text was stored while enable ran inside instantiate. The instance id tells the copy's Eye
  // from the template's, which has the same name.
  EXPECT_EQ(reader->seenOnEnable, "Reader/Eye@" + std::to_string(copiedEye->instanceId()));
  EXPECT_NE(copiedEye, original.find("Eye"));
  EXPECT_EQ(reader->scene.get(), &copy);  // the template's reference to its own root follows the copy
  EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(w->findWithTag("Eye"), copiedEye);
}

TEST_F(Lifecycle, ComponentsAddedAtRunTimeAwakeAtOnceAndStartBeforeTheirFirstUpdate) {
  w.load(R"({"objects": [{"name": "A"}]})");
  // Awake and enable both run before addComponent returns, so their entries have an empty label,
  // and start is the first to carry "late".
  auto& r = w.object("A").addComponent<Recorder>();
  r.label = "late";  // set after awake: the label shows up from enable on
  EXPECT_THAT(journal(), ElementsAre(":awake", ":enable"));
  w.step();
  EXPECT_THAT(journal(), ElementsAre(":awake", ":enable", "late:start", "late:update"));
}

TEST_F(Lifecycle, SequencesStopWhenTheirObjectIsDeactivated) {
  w.load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "a"}]}]})");
  auto* r = w.object("A").getComponent<Recorder>();
  int ticks = 0;
  // The lambda captures nothing and takes the counter by reference, so the suspended sequence
  // depends on ticks but not on the lambda object.
  auto counter = [](int& n) -> Sequence {
    for (;;) {
      ++n;
      co_await wait::nextFrame();
    }
  };
  SequenceHandle h = r->startSequence(counter(ticks));
  EXPECT_EQ(ticks, 1);  // runs to its first wait inside the start call
  w.step(3);
  // One tick from the start call plus one for each of the three frames.
  EXPECT_EQ(ticks, 4);
  GameObject& a = w.object("A");
  a.setActive(false);
  EXPECT_FALSE(w->sequences().running(h));
  a.setActive(true);
  w.step(3);
  // Reactivating the object does not resume a sequence that was stopped.
  EXPECT_EQ(ticks, 4);
}

TEST_F(Lifecycle, AppMessagesReachLiveComponents) {
  w.load(R"({"objects": [{"name": "A"}]})");
  auto& l = w.object("A").addComponent<Listener>();
  // No frame has run, so the messages reach a component that has not started yet, without waiting
  // for a step.
  w->sendApplicationPause(true);
  w->sendApplicationFocus(false);
  w->sendApplicationQuit();
  EXPECT_THAT(l.heard, ElementsAre("pause", "blur", "quit"));
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

TEST(ClassInstanceTest, AFirstClaimWinsADuplicateIsRefusedAndTheSlotEmptiesOnDestruction) {
  TestWorld w;
  w.load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]},
                         {"name": "B", "components": [{"type": "Recorder"}]}]})");
  auto* a = w.object("A").getComponent<Recorder>();
  auto* b = w.object("B").getComponent<Recorder>();
  EXPECT_TRUE(ClassInstance<Recorder>::claim(*a));
  EXPECT_FALSE(ClassInstance<Recorder>::claim(*b));
  // Destruction takes effect at the end of the frame, so a step is needed before the slot is read.
  w->destroy(a->gameObject());
  w.step();
  // get reads only the slot, which is now empty. getOrFind goes on to search the world and finds
  // b, although its claim was refused earlier.
  EXPECT_EQ(ClassInstance<Recorder>::get(w.world()), nullptr);
  EXPECT_EQ(ClassInstance<Recorder>::getOrFind(w.world()), b);
}

// The slot belongs to a class and a world together, so the second claim succeeds where a second
// one in the same world would be refused.
TEST(ClassInstanceTest, TwoWorldsSideBySideEachHaveTheirOwnInstance) {
  TestWorld first, second;
  const char* scene = R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})";
  first.load(scene);
  second.load(scene);
  auto* a = first.object("A").getComponent<Recorder>();
  auto* b = second.object("A").getComponent<Recorder>();
  EXPECT_TRUE(ClassInstance<Recorder>::claim(*a));
  EXPECT_TRUE(ClassInstance<Recorder>::claim(*b));
  first.step();
  second.step();
  EXPECT_EQ(ClassInstance<Recorder>::get(first.world()), a);
  EXPECT_EQ(ClassInstance<Recorder>::get(second.world()), b);
}

TEST(ContentFaultCleanup, AFailedLoadLeavesNoHalfBuiltScene) {
  journal().clear();
  TestWorld w;
  // A is valid and comes before the faulty B, so a load that kept what it had built so far would
  // leave A's Recorder behind.
  EXPECT_THROW(w.load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]},
                                      {"name": "B", "colour": 3}]})"),
               ContentError);
  EXPECT_EQ(w->findObjectOfType<Recorder>(), nullptr);
  EXPECT_TRUE(journal().empty());  // never awoken, so never told it was destroyed
}

}  // namespace
}  // namespace hs::test
