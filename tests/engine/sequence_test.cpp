/*
 * Drives SequenceRunner and Scheduler with time moved by hand and checks the order and moment at
 * which things run. Sequence tests start coroutines through their fixture, tick frames and compare
 * a trace of notes stamped with the frame number, so one comparison covers both order and timing.
 * Scheduler tests do much the same with game time as the stamp. Owners are bare addresses in both.
 * Nothing depends on the real clock, because time moves only when a test moves it.
 */
#include "engine/log/log.h"
#include "engine/sequence/scheduler.h"
#include "engine/sequence/sequence_runner.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hs {
namespace {

using Trace = std::vector<std::string>;

// Drives a runner the way the World does: game code runs between frames, then each frame runs
// its two ticks and the clocks move on.
class SequenceTest : public ::testing::Test {
 protected:
  SequenceHandle start(Sequence sequence, const void* owner = nullptr) {
    return runner.start(owner, std::move(sequence), clock);
  }
  void advance(double gameDelta = 0.1, double realDelta = 0.1) {
    clock.gameTime += gameDelta;
    clock.realTime += realDelta;
    ++clock.frame;
  }
  // The clock moves after both ticks, so the two ticks of a frame see the same time and number.
  // From frame 0, runFrames(4) ticks frames 0 to 3 and leaves the clock at 4.
  void runFrames(int frames, double gameDelta = 0.1, double realDelta = 0.1) {
    for (int i = 0; i < frames; ++i) {
      runner.tick(SequencePhase::Frame, clock);
      runner.tick(SequencePhase::EndOfFrame, clock);
      advance(gameDelta, realDelta);
    }
  }
  void note(const std::string& what) { trace.push_back(what + "@" + std::to_string(clock.frame)); }

  // A coroutine local that notes when its coroutine is destroyed.
  struct Farewell {
    SequenceTest* test;
    std::string name;
    ~Farewell() { test->note(name + " destroyed"); }
  };

  // Ends one resume after its last note: with times = 3 it notes at frames 0, 1 and 2 and finishes
  // in frame 3.
  Sequence everyFrame(std::string name, int times) {
    for (int i = 0; i < times; ++i) {
      note(name);
      co_await wait::nextFrame();
    }
  }
  // Has no end of its own, so the farewell note tells exactly when the runner destroyed the
  // coroutine.
  Sequence untilStopped(std::string name) {
    Farewell farewell{this, name};
    for (;;) {
      co_await wait::nextFrame();
      note(name);
    }
  }

  Clock clock;
  Trace trace;
  SequenceRunner runner;  // last, so sequences left running are destroyed while the rest lives
};

TEST_F(SequenceTest, AwaitedSequenceFinishesBeforeTheAwaitingOneGoesOn) {
  // Coroutine lambdas here are named locals because captures stay in the closure, not in the
  // coroutine frame. Calling a temporary lambda would leave the body reading a dead closure after
  // its first wait.
  auto inner = [this]() -> Sequence {
    note("inner begins");
    co_await wait::nextFrame();
    note("inner ends");
  };
  auto outer = [this, inner]() -> Sequence {
    note("outer begins");
    co_await inner();
    note("outer goes on");
    co_await wait::nextFrame();
    note("outer ends");
  };
  start(outer());
  EXPECT_EQ(trace, (Trace{"outer begins@0", "inner begins@0"}));  // the opening lines run in start
  runFrames(4);
  // Returning from the awaited sequence costs no frame: inner ends and outer goes on in frame 1,
  // and only outer's own wait takes it to frame 2.
  EXPECT_EQ(trace, (Trace{"outer begins@0", "inner begins@0", "inner ends@1", "outer goes on@1",
                          "outer ends@2"}));
  EXPECT_EQ(runner.runningCount(), 0u);
}

TEST_F(SequenceTest, ExceptionOfAnAwaitedSequenceReachesTheAwaitingOne) {
  auto failing = []() -> Sequence {
    co_await wait::nextFrame();
    throw std::runtime_error("lost the car");
  };
  auto catching = [this, failing]() -> Sequence {
    try {
      co_await failing();
    } catch (const std::runtime_error& e) {
      note(e.what());
    }
  };
  log::Capture logged;
  start(catching());
  runFrames(2);
  EXPECT_EQ(trace, (Trace{"lost the car@1"}));
  // A caught exception is the game code's business, so the runner must not log it as well.
  EXPECT_TRUE(logged.lines().empty());
}

TEST_F(SequenceTest, UncaughtExceptionIsLoggedAndEndsOnlyThatSequence) {
  auto throwsInBody = []() -> Sequence {
    co_await wait::nextFrame();
    throw std::runtime_error("boom in body");
  };
  auto throwsInCondition = []() -> Sequence {
    co_await wait::until([]() -> bool { throw std::runtime_error("boom in condition"); });
  };
  const std::vector<std::pair<std::function<Sequence()>, std::string>> cases = {
      {throwsInBody, "boom in body"}, {throwsInCondition, "boom in condition"}};
  for (const auto& [failing, message] : cases) {
    SCOPED_TRACE(message);
    log::Capture logged;
    start(failing());
    start(everyFrame("survivor", 3));
    // Frames 0 and 1 are ticked, which is enough for either case to throw. The survivor, with
    // three notes to make, is then still waiting and is the one sequence counted below.
    EXPECT_NO_THROW(runFrames(2));
    EXPECT_TRUE(logged.contains(log::Level::Error, message));
    EXPECT_EQ(runner.runningCount(), 1u);
    runner.stopAll();
  }
}

TEST_F(SequenceTest, WaitsResumeOnTheRightFrame) {
  struct Case {
    const char* name;
    std::function<Wait()> wait;
    double gameDelta;
    double realDelta;
    std::optional<std::uint64_t> resumesAt;  // frame, or never within the run
  };
  // Waits end on the first frame that reaches the time: 0.25 real seconds in steps of 0.1 fall
  // between frame 2 at 0.2 and frame 3 at 0.3, hence 3. Zero, negative and already true waits
  // still cost one frame. In the rounding case the tiny shortfall must not push the resume to
  // frame 52.
  const Case cases[] = {
      {"game seconds", [] { return wait::seconds(0.3); }, 0.1, 0.1, 3},
      // Summing 0.05 fifty-one times falls just short of 2.55.
      {"game seconds with rounding", [] { return wait::seconds(2.55); }, 0.05, 0.05, 51},
      {"zero seconds", [] { return wait::seconds(0.0); }, 0.1, 0.1, 1},
      {"negative seconds", [] { return wait::seconds(-1.0); }, 0.1, 0.1, 1},
      {"game seconds while paused", [] { return wait::seconds(0.25); }, 0.0, 0.1, std::nullopt},
      {"real seconds while paused", [] { return wait::realSeconds(0.25); }, 0.0, 0.1, 3},
      {"real seconds run on real time", [] { return wait::realSeconds(0.3); }, 0.5, 0.1, 3},
      {"next frame", [] { return wait::nextFrame(); }, 0.1, 0.1, 1},
      {"until already true", [] { return wait::until([] { return true; }); }, 0.1, 0.1, 1},
      {"until", [this] { return wait::until([this] { return clock.frame >= 4; }); }, 0.1, 0.1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting again from frame 0 lets the frame number be compared directly with the count in the
    // table.
    clock = {};
    std::optional<std::uint64_t> resumedAt;
    auto waitOnce = [this, &resumedAt](Wait w) -> Sequence {
      co_await std::move(w);
      resumedAt = clock.frame;
    };
    start(waitOnce(c.wait()));
    // 60 frames leave room for the longest wait, 51, and make "never" mean not within 60 frames.
    runFrames(60, c.gameDelta, c.realDelta);
    EXPECT_EQ(resumedAt, c.resumesAt);
    // The paused case is still waiting here. Left running, it would resume in a later case where
    // game time moves, and write through references to this turn's resumedAt and waitOnce, which
    // are gone by then.
    runner.stopAll();
  }
}

TEST_F(SequenceTest, EachSequenceResumesAtMostOncePerFrame) {
  auto startsAnother = [this]() -> Sequence {
    co_await wait::nextFrame();
    start(everyFrame("b", 2));
    note("started b");
  };
  start(everyFrame("a", 3));
  start(startsAnother());
  runFrames(4);
  // b, started during frame 1's tick, runs its opening lines at once and resumes from frame 2.
  EXPECT_EQ(trace, (Trace{"a@0", "a@1", "b@1", "started b@1", "a@2", "b@2"}));
}

TEST_F(SequenceTest, EndOfFrameResumesInTheEndOfFrameTick) {
  auto startedAtEnd = [this]() -> Sequence {
    co_await wait::endOfFrame();
    note("started at end");
  };
  auto twice = [this, startedAtEnd]() -> Sequence {
    co_await wait::endOfFrame();
    note("end");
    // Started inside the end-of-frame tick, this one must wait for the next such tick, just like
    // the second wait of its starter. Otherwise frame 0 would show more than one note.
    start(startedAtEnd());
    co_await wait::endOfFrame();
    note("end");
  };
  start(twice());
  runner.tick(SequencePhase::Frame, clock);
  EXPECT_TRUE(trace.empty());
  runner.tick(SequencePhase::EndOfFrame, clock);
  EXPECT_EQ(trace, (Trace{"end@0"}));
  advance();
  runner.tick(SequencePhase::Frame, clock);
  runner.tick(SequencePhase::EndOfFrame, clock);
  EXPECT_EQ(trace, (Trace{"end@0", "end@1", "started at end@1"}));
}

TEST_F(SequenceTest, StopOwnerEndsOnlyThatOwnersSequencesAtOnce) {
  // The equal values don't matter: owners are told apart by address, and these are two distinct
  // objects.
  const int carA = 0, carB = 0;
  start(untilStopped("a1"), &carA);
  start(untilStopped("a2"), &carA);
  start(untilStopped("b"), &carB);
  runner.stopOwner(&carA);
  // Their locals are gone before stopOwner returns.
  EXPECT_EQ(trace, (Trace{"a1 destroyed@0", "a2 destroyed@0"}));
  runFrames(2);
  runner.stopAll();
  EXPECT_EQ(trace, (Trace{"a1 destroyed@0", "a2 destroyed@0", "b@1", "b destroyed@2"}));
  EXPECT_EQ(runner.runningCount(), 0u);
}

TEST_F(SequenceTest, SequenceStoppingItselfEndsAtItsNextWait) {
  SequenceHandle self;
  auto stopsItself = [this, &self]() -> Sequence {
    Farewell farewell{this, "self"};
    co_await wait::nextFrame();
    // A coroutine can't be destroyed while its own body is executing, so the stop takes effect at
    // the next co_await. The line after it still runs, and the locals go in that same frame.
    runner.stop(self);
    note("after stop");
    co_await wait::nextFrame();
    note("never");
  };
  // The body reads self through a reference and only after its first wait, so the handle is
  // assigned by then.
  self = start(stopsItself());
  // stop() was handed self, so self alone can't show what happens to other handles. The copy
  // checks that they no longer report a running sequence.
  const SequenceHandle copy = self;
  runFrames(3);
  EXPECT_EQ(trace, (Trace{"after stop@1", "self destroyed@1"}));
  EXPECT_FALSE(self.valid());
  EXPECT_FALSE(runner.running(copy));
}

TEST_F(SequenceTest, StoppingOthersFromInsideASequence) {
  SequenceHandle parent, victim;
  auto child = [this, &parent]() -> Sequence {
    runner.stop(parent);  // parent is still on the call stack, inside start()
    note("child");
    co_await wait::nextFrame();
    note("child again");
  };
  auto parentBody = [this, child]() -> Sequence {
    Farewell farewell{this, "parent"};
    co_await wait::nextFrame();
    start(child());
    note("parent goes on");
    co_await wait::nextFrame();
    note("parent never");
  };
  auto killer = [this, &victim]() -> Sequence {
    co_await wait::nextFrame();
    runner.stop(victim);
  };
  // Sequences due in the same tick resume in the order they were started, which this test relies
  // on: the parent first, then killer, then victim. The child was started by the parent but isn't
  // tied to it, so it goes on to frame 2 after the parent is gone.
  parent = start(parentBody());
  start(killer());
  victim = start(everyFrame("victim", 5));  // due in the same tick as killer, but after it
  runFrames(3);
  EXPECT_EQ(trace, (Trace{"victim@0", "child@1", "parent goes on@1", "parent destroyed@1",
                          "child again@2"}));
}

TEST_F(SequenceTest, EmptyAndStaleHandlesAreHarmless) {
  SequenceHandle empty;
  runner.stop(empty);
  EXPECT_FALSE(empty.valid());
  EXPECT_FALSE(runner.running(empty));

  auto finishesAtOnce = []() -> Sequence { co_return; };
  SequenceHandle finished = start(finishesAtOnce());
  // valid() tells only that the handle was given a sequence, not that it is still running: this
  // one ended inside start().
  EXPECT_TRUE(finished.valid());
  EXPECT_FALSE(runner.running(finished));
  const SequenceHandle later = start(everyFrame("later", 5));
  runner.stop(finished);  // must not reach the sequence started after it
  EXPECT_TRUE(runner.running(later));
}

// Records the game time each call fires at.
class SchedulerTest : public ::testing::Test {
 protected:
  // Reads now when the call fires, not when it is scheduled. The g format drops trailing zeros, so
  // a call at 1.0 is recorded as "@1".
  std::function<void()> record(std::string name) {
    return [this, name] { fired.push_back(name + "@" + fmt::format("{:g}", now)); };
  }
  void tickAt(std::initializer_list<double> times) {
    for (double t : times) {
      // Set before the tick, so that callbacks record and schedule with the time of the tick that
      // runs them.
      now = t;
      scheduler.tick(t);
    }
  }

  Scheduler scheduler;
  double now = 0.0;
  Trace fired;
  const int carA = 0, carB = 0;
};

TEST_F(SchedulerTest, CallFiresOnceWhenDue) {
  scheduler.invoke(&carA, "boost", 0.5, record("boost"), now);
  EXPECT_TRUE(scheduler.isInvoking(&carA, "boost"));
  tickAt({0.25, 0.5, 0.75, 1.0});
  EXPECT_EQ(fired, (Trace{"boost@0.5"}));
  EXPECT_FALSE(scheduler.isInvoking(&carA, "boost"));
}

TEST_F(SchedulerTest, NothingFiresUntilGameTimeMovesOn) {
  tickAt({1.0});
  scheduler.invoke(&carA, "now", 0.0, record("now"), now);
  // Due at 1.0 with no delay, yet ticks that repeat the time 1.0 must not fire it, as when the
  // game is paused.
  tickAt({1.0, 1.0, 1.0});
  EXPECT_TRUE(fired.empty());
  tickAt({1.25});
  EXPECT_EQ(fired, (Trace{"now@1.25"}));
}

TEST_F(SchedulerTest, RepeatingCallFiresEveryPeriodUntilCancelled) {
  scheduler.invokeRepeating(&carA, "coin", 1.0, 0.5, record("coin"), now);
  tickAt({0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.25});
  scheduler.cancel(&carA, "coin");
  tickAt({2.5, 3.0, 4.0});
  EXPECT_EQ(fired, (Trace{"coin@1", "coin@1.5", "coin@2"}));
}

TEST_F(SchedulerTest, LateRepeatingCallFiresOnceAndKeepsItsPhase) {
  scheduler.invokeRepeating(&carA, "coin", 1.0, 0.5, record("coin"), now);
  // The call is due at 1, 1.5, 2, 2.5 and 3. The tick at 2.75 finds three of these overdue, fires
  // once and keeps 3 as the next time; counting from 2.75 instead would give 3.25. So 2.9 stays
  // silent.
  tickAt({1.0, 2.75, 2.9, 3.0});
  EXPECT_EQ(fired, (Trace{"coin@1", "coin@2.75", "coin@3"}));
}

TEST_F(SchedulerTest, CancelTakesOnlyThatNameOfThatOwner) {
  scheduler.invoke(&carA, "x", 1.0, record("a.x"), now);
  // A second call under the same owner and name is added beside the first, and one cancel takes
  // both.
  scheduler.invoke(&carA, "x", 2.0, record("a.x again"), now);
  scheduler.invoke(&carA, "y", 1.0, record("a.y"), now);
  scheduler.invoke(&carB, "x", 1.0, record("b.x"), now);
  scheduler.cancel(&carA, "x");
  EXPECT_FALSE(scheduler.isInvoking(&carA, "x"));
  EXPECT_TRUE(scheduler.isInvoking(&carB, "x"));
  tickAt({1.0, 2.0});
  EXPECT_EQ(fired, (Trace{"a.y@1", "b.x@1"}));

  // now is 2.0 after the last tick, so a delay of 1.0 makes these due at 3.0.
  scheduler.invoke(&carA, "x", 1.0, record("a.x"), now);
  scheduler.invoke(&carB, "x", 1.0, record("b.x"), now);
  scheduler.cancelAll(&carB);
  tickAt({3.0});
  EXPECT_EQ(fired, (Trace{"a.y@1", "b.x@1", "a.x@3"}));
}

TEST_F(SchedulerTest, CallbacksMayCancelAndScheduleCalls) {
  scheduler.invoke(&carA, "first", 1.0, [this] {
    fired.push_back("first");
    scheduler.cancel(&carA, "second");
    // With no delay this is due at once, but it has to wait until time moves on, so it fires at
    // 1.5 and not within the tick that scheduled it.
    scheduler.invoke(&carA, "third", 0.0, record("third"), now);
  }, now);
  scheduler.invoke(&carA, "second", 1.0, record("second"), now);
  scheduler.invokeRepeating(&carB, "once", 1.0, 0.5, [this] {
    fired.push_back("once");
    scheduler.cancel(&carB, "once");
  }, now);
  tickAt({1.0});
  EXPECT_EQ(fired, (Trace{"first", "once"}));
  tickAt({1.5, 2.0});
  EXPECT_EQ(fired, (Trace{"first", "once", "third@1.5"}));
}

TEST_F(SchedulerTest, RepeatingCallNeedsAPositiveRate) {
  // A rate of zero or less would never move the next due time forward. NaN is listed because every
  // ordered comparison with it is false, so a check written as rate <= 0 would let it through.
  for (double rate : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(rate);
    log::Capture logged;
    scheduler.invokeRepeating(&carA, "spin", 0.0, rate, record("spin"), now);
    EXPECT_TRUE(logged.contains(log::Level::Error, "spin"));
    EXPECT_FALSE(scheduler.isInvoking(&carA, "spin"));
  }
}

TEST_F(SchedulerTest, ThrowingCallIsLoggedAndCancelled) {
  log::Capture logged;
  scheduler.invokeRepeating(&carA, "faulty", 1.0, 1.0, [] { throw std::runtime_error("no fuel"); }, now);
  scheduler.invoke(&carB, "fine", 1.0, record("fine"), now);
  // The second tick shows that the faulty call is gone: it would be due again at 2.0. The other
  // call, due in the same tick as the throw, must still fire.
  EXPECT_NO_THROW(tickAt({1.0, 2.0}));
  EXPECT_TRUE(logged.contains(log::Level::Error, "no fuel"));
  EXPECT_FALSE(scheduler.isInvoking(&carA, "faulty"));
  EXPECT_EQ(fired, (Trace{"fine@1"}));
}

}  // namespace
}  // namespace hs
