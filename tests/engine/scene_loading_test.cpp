/*
 * Loads scene 1 on another thread while scene 0 runs, and checks what survives the switch. One
 * test holds the finished load back and releases it by hand; the other lets a sequence wait for
 * it. Both step the world themselves and mark Keeper to outlive scene 0 before the load starts.
 */
#include "support/recorder.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace hs::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

// Loading runs on another thread: give it real time between frames, within a bound.
template <class Done> void stepUntil(TestWorld& w, Done done) {
  // With a sleep of at least 1 ms a turn, this gives up after 5000 turns, so after 5 seconds or
  // more. A timeout is not reported: callers must check the condition again afterwards.
  for (int i = 0; i < 5000 && !done(); ++i) {
    w.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(SceneLoading, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  journal().clear();
  TestWorld w;
  w->loadScene(0);
  w.step();
  GameObject& keeper = w.object("Keeper");
  w->dontDestroyOnLoad(keeper);
  Ref<GameObject> old = &w.object("Old");

  auto op = w->loadSceneAsync(1);
  op->allowSceneActivation = false;
  stepUntil(w, [&] { return op->progress() >= 0.9f; });
  w.step(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(old);  // nothing switches while activation is held

  // Emptied again so that the destroy entries checked below can only come from the switch.
  journal().clear();
  op->allowSceneActivation = true;
  w.step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_FALSE(old);
  EXPECT_THAT(journal(), Contains("old:destroy"));
  EXPECT_THAT(journal(), Not(Contains("keeper:destroy")));
  EXPECT_EQ(w->find("Keeper"), &keeper);
  EXPECT_EQ(w.object("New").transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(w.object("Spawned").transform().position(), Vec3(5, 0, 0));  // template instance, moved
  EXPECT_NE(w.object("Spawned").find("Eye"), nullptr);
  EXPECT_EQ(w->activeScene()->buildIndex(), 1);
}

TEST(SceneLoading, ASequenceCanWaitForTheLoad) {
  journal().clear();
  TestWorld w;
  w->loadScene(0);
  w.step();
  auto* keeper = w.object("Keeper").getComponent<Recorder>();
  w->dontDestroyOnLoad(keeper->gameObject());
  bool resumed = false;
  auto loader = [](World& world, bool& done) -> Sequence {
    auto op = world.loadSceneAsync(1);
    Wait loaded = wait::sceneLoaded(op);  // a named wait: see wait::until on GCC 12
    co_await std::move(loaded);
    done = world.find("New") != nullptr;
  };
  // Started on the kept object, which is still there when the old scene goes.
  keeper->startSequence(loader(w.world(), resumed));
  stepUntil(w, [&] { return resumed; });
  EXPECT_TRUE(resumed);
}

}  // namespace
}  // namespace hs::test
