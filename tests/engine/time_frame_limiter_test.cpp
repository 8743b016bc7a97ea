// The frame limiter's arithmetic on a clock the test moves: how long it asks to sleep, not how
// long anything took.

#include "engine/time/frame_limiter.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

using namespace std::chrono_literals;
using Clock = FrameLimiter::Clock;

TEST(FrameLimiter, SleepsTheRestOfEachPeriod) {
  FrameLimiter limiter(50);  // 20 ms frames
  const Clock::time_point t0{};
  struct Step {
    Clock::duration frameEnd;  // since t0
    Clock::duration sleep;
  };
  const Step steps[] = {
      {0ms, 0ms},    // the first frame has nothing to measure from
      {5ms, 15ms},   // 5 ms of work: sleep to 20 ms
      {26ms, 14ms},  // the sleep overshot by 1 ms: the next frame is still due at 40 ms
      {75ms, 0ms},   // 15 ms late: no sleep, and no rush to catch up...
      {80ms, 15ms},  // ...the next period runs from 75 ms
  };
  for (const Step& step : steps)
    EXPECT_EQ(limiter.endFrame(t0 + step.frameEnd, false), Clock::duration(step.sleep))
        << "frame ending at " << std::chrono::duration<double, std::milli>(step.frameEnd).count() << " ms";
}

TEST(FrameLimiter, UnlimitedOrVsyncedFramesNeverSleep) {
  const Clock::time_point t0{};
  for (int target : {0, -1, -60}) {
    FrameLimiter limiter(target);
    EXPECT_EQ(limiter.targetFrameRate(), 0);
    limiter.endFrame(t0, false);
    EXPECT_EQ(limiter.endFrame(t0 + 1ms, false), Clock::duration::zero()) << target;
  }
  FrameLimiter synced(30);
  synced.endFrame(t0, true);
  EXPECT_EQ(synced.endFrame(t0 + 1ms, true), Clock::duration::zero());
  EXPECT_EQ(synced.endFrame(t0 + 2ms, false), Clock::duration(1s) / 30 - 1ms) << "limited again once vsync is off";
}

TEST(FrameLimiter, NewTargetTakesEffectAtTheNextFrame) {
  FrameLimiter limiter(60);
  const Clock::time_point t0{};
  limiter.endFrame(t0, false);
  limiter.setTargetFrameRate(10);
  EXPECT_EQ(limiter.targetFrameRate(), 10);
  EXPECT_EQ(limiter.endFrame(t0 + 10ms, false), 90ms);
}

}  // namespace
}  // namespace hs::test
