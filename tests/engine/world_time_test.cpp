/*
 * Checks how game time and real time drive fixed steps, coroutine waits and scheduled calls. A
 * fixture loads one object with a recorder that counts its updates and starts the waits and calls.
 * Tests set the time scale, then step frames of 1/60 s.
 */
#include "support/recorder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

class WorldTime : public ::testing::Test {
 protected:
  WorldTime() {
    w.load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "a"}]}]})");
    r = w.object("A").getComponent<Recorder>();
  }
  TestWorld w;
  Recorder* r;
};

TEST_F(WorldTime, NoFixedStepsAtTimeScaleZeroButRealTimeGoesOn) {
  w->time().timeScale = 0.0f;
  w.step(120);
  EXPECT_EQ(r->fixedUpdates, 0);
  EXPECT_EQ(w->time().time, 0.0);
  EXPECT_NEAR(w->time().unscaledTime, 2.0, 1e-9);
  EXPECT_GT(r->updates, 0);  // frames still run
}

TEST_F(WorldTime, StepsPerGameSecondDoNotDependOnTheTimeScale) {
  w->time().timeScale = 0.3f;
  w.step(600);  // 10 real seconds: 3 game seconds
  EXPECT_NEAR(w->time().time, 3.0, 1e-4);
  EXPECT_NEAR(r->fixedUpdates, 150, 1);  // 50 per game second, as at scale 1
}

TEST_F(WorldTime, RealTimeWaitsProgressWhileGameTimeWaitsDoNot) {
  bool gameDone = false, realDone = false;
  // The flag comes in as a reference parameter, so it must outlive the sequence.
  auto waitGame = [](bool& done) -> Sequence { co_await wait::seconds(1.0); done = true; };
  auto waitReal = [](bool& done) -> Sequence { co_await wait::realSeconds(1.0); done = true; };
  r->startSequence(waitGame(gameDone));
  r->startSequence(waitReal(realDone));
  w->time().timeScale = 0.0f;
  w.step(90);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(gameDone);
  w->time().timeScale = 1.0f;
  // One frame more than the 60 that make a game second, as slack for rounding.
  w.step(61);
  EXPECT_TRUE(gameDone);
}

TEST_F(WorldTime, ScheduledCallsFireOnceOrRepeatUntilCancelledAndDieWithTheirObject) {
  int once = 0, repeated = 0;
  r->invoke("Once", 0.5f, [&] { ++once; });
  r->invokeRepeating("Tick", 0.0f, 0.25f, [&] { ++repeated; });
  w.step(60);
  EXPECT_EQ(once, 1);
  // Due at 0, 0.25, 0.5 and 0.75 s; a fifth at 1 s may land on either side.
  EXPECT_GE(repeated, 4);
  r->cancelInvoke("Tick");
  int atCancel = repeated;
  w.step(60);
  EXPECT_EQ(repeated, atCancel);

  r->invoke("Late", 0.5f, [&] { ++once; });
  // The recorder goes with its object, so r must not be used after this.
  w->destroy(w.object("A"));
  w.step(60);
  EXPECT_EQ(once, 1);
}

}  // namespace
}  // namespace hs::test
