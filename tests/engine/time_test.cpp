#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace hs {
namespace {

constexpr double kFrame60 = 1.0 / 60.0;

// Returns the number of fixed steps the frames asked for.
int runFrames(FrameClock& clock, int frames, double realDelta) {
  int steps = 0;
  for (int i = 0; i < frames; ++i) steps += clock.beginFrame(realDelta);
  return steps;
}

TEST(FrameClock, PausedGameRunsNoFixedStepsButRealTimeAdvances) {
  FrameClock clock;
  clock.time().timeScale = 0.0f;
  const int steps = runFrames(clock, 60, kFrame60);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(clock.time().time, 0.0);
  EXPECT_EQ(clock.time().deltaTime, 0.0f);
  EXPECT_NEAR(clock.time().unscaledTime, 1.0, 1e-9);
  EXPECT_FLOAT_EQ(clock.time().unscaledDeltaTime, float(kFrame60));
  EXPECT_EQ(clock.time().frameCount, 60u);
}

// Physics must run at the same rate per game second whatever the time scale, or slow motion
// would change how the car handles.
TEST(FrameClock, FixedStepsPerGameSecondDoNotDependOnTimeScale) {
  for (float scale : {1.0f, 0.3f, 2.0f}) {
    SCOPED_TRACE(scale);
    FrameClock clock;
    clock.time().timeScale = scale;
    const int steps = runFrames(clock, 600, kFrame60);
    const double gameSeconds = 10.0 * scale;
    EXPECT_NEAR(clock.time().time, gameSeconds, 1e-5);
    EXPECT_NEAR(clock.time().unscaledTime, 10.0, 1e-9);
    EXPECT_EQ(steps, int(std::lround(50 * gameSeconds)));
  }
}

TEST(FrameClock, UnusableRealDeltasCountAsZero) {
  for (double bad : {-0.5, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    FrameClock clock;
    EXPECT_EQ(clock.beginFrame(bad), 0);
    EXPECT_EQ(clock.time().time, 0.0);
    EXPECT_EQ(clock.time().unscaledTime, 0.0);
    EXPECT_EQ(clock.time().unscaledDeltaTime, 0.0f);
    EXPECT_EQ(clock.time().frameCount, 1u);
  }
}

TEST(FrameClock, FixedStepSwapsDeltaTimeAndAdvancesFixedTime) {
  FrameClock clock;
  clock.time().timeScale = 0.5f;
  ASSERT_EQ(clock.beginFrame(0.1), 2);
  EXPECT_FLOAT_EQ(clock.time().deltaTime, 0.05f);
  for (int i = 0; i < 2; ++i) {
    clock.beginFixedStep();
    EXPECT_TRUE(clock.time().inFixedStep);
    EXPECT_EQ(clock.time().deltaTime, clock.time().fixedDeltaTime);
    clock.endFixedStep();
  }
  EXPECT_FALSE(clock.time().inFixedStep);
  EXPECT_FLOAT_EQ(clock.time().deltaTime, 0.05f);
  EXPECT_NEAR(clock.time().fixedTime, 0.04, 1e-6);
  EXPECT_NEAR(clock.fixedStepAlpha(), 0.5, 1e-5);
  EXPECT_EQ(clock.time().fixedStepAlpha, clock.fixedStepAlpha());
}

TEST(FrameClock, AlphaStaysBelowOneAfterAHitchDropsSteps) {
  // 0.5 s at once is 25 steps, of which 8 run; the frame's time keeps the fraction only, so
  // drawing does not stick at the newest pose for ever after.
  FrameClock clock;
  ASSERT_EQ(clock.beginFrame(0.505), 8);
  EXPECT_NEAR(clock.time().fixedStepAlpha, 0.25, 1e-4);
  clock.beginFrame(0.01);
  EXPECT_NEAR(clock.time().fixedStepAlpha, 0.75, 1e-4);
}

TEST(FixedStepAccumulator, CarriesTheRemainderAcrossFrames) {
  // Frames of 15 ms against 20 ms steps: the running totals 15, 30, 45, 60, 75, 90, 105, 120
  // cross a step boundary on every frame but the first and the fifth (60 lands exactly on one).
  FixedStepAccumulator acc;
  std::vector<int> steps;
  for (int i = 0; i < 8; ++i) steps.push_back(acc.advance(0.015, 0.02, 8));
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 1, 1, 0, 1, 1, 1}));
  EXPECT_NEAR(acc.alpha(0.02), 0.0, 1e-6);
}

TEST(FixedStepAccumulator, ClampDropsTheBacklogInsteadOfSpiralling) {
  FixedStepAccumulator acc;
  EXPECT_EQ(acc.advance(1.0, 0.02, 8), 8);
  EXPECT_EQ(acc.advance(0.0, 0.02, 8), 0);
  EXPECT_EQ(acc.advance(0.02, 0.02, 8), 1);
}

TEST(FixedStepAccumulator, ResetForgetsThePartialStep) {
  FixedStepAccumulator acc;
  acc.advance(0.015, 0.02, 8);
  acc.reset();
  EXPECT_EQ(acc.alpha(0.02), 0.0);
  EXPECT_EQ(acc.advance(0.015, 0.02, 8), 0);
}

}  // namespace
}  // namespace hs
