#include "engine/render/frame_budget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace hs {
namespace {

constexpr double kBudget = 1.0 / 60.0;
constexpr double kMs = 1e-3;

// A machine whose frame costs a fixed part plus a part per pixel (the square of the scale);
// with a refresh, a frame is held to the next one, as with vsync.
struct Machine {
  double fixedMs = 0.0, pixelMs = 0.0, refreshHz = 0.0;
  double frame(float scale) const {
    const double work = (fixedMs + pixelMs * double(scale) * double(scale)) * kMs;
    if (refreshHz <= 0.0) return work;
    const double period = 1.0 / refreshHz;
    return std::ceil(work / period - 1e-9) * period;
  }
};

// Frame time as a function of the frame's index and the scale it is drawn at.
using Load = std::function<double(int frame, float scale)>;

Load steady(Machine m) {
  return [m](int, float scale) { return m.frame(scale); };
}

struct ScaleTrace {
  std::vector<float> scales;  // the scale each frame was drawn at
  int changesFrom(std::size_t first) const {
    int changes = 0;
    for (std::size_t i = std::max<std::size_t>(first, 1); i < scales.size(); ++i) changes += scales[i] != scales[i - 1];
    return changes;
  }
};

ScaleTrace play(const Load& load, int frames, FrameBudgetConfig config = {}) {
  FrameBudget budget(config);
  ScaleTrace run;
  for (int i = 0; i < frames; ++i) {
    const float scale = budget.scale();
    run.scales.push_back(scale);
    budget.addFrame(load(i, scale));
  }
  return run;
}

struct Case {
  std::string name;
  Load load;
  int frames;
  float settlesAt;      // the scale of the last frame
  int changesLastHalf;  // at most this many scale changes in the run's second half
};

TEST(FrameBudget, SettlesOnTheLargestScaleThatHoldsTheBudgetWithoutOscillating) {
  const std::vector<Case> cases = {
      {"fits at full size", steady({2, 10}), 2000, 1.0f, 0},
      {"slow machine", steady({4, 28}), 2000, 0.625f, 0},
      {"too slow even at the smallest scale", steady({10, 60}), 2000, 0.5f, 0},
      {"a hitch every 30 frames", [](int i, float s) { return i % 30 == 29 ? 0.1 : Machine{2, 10}.frame(s); }, 2000,
       1.0f, 0},
      {"timer noise around the budget", [](int i, float) { return kBudget * (i % 2 ? 0.98 : 1.03); }, 2000, 1.0f, 0},
      {"load that passes", [](int i, float s) { return Machine{4, i < 600 ? 28.0 : 10.0}.frame(s); }, 3000, 1.0f, 0},
      // Held by the refresh, room cannot be seen: the scale above is tried now and then, ever
      // more rarely, and given up at once.
      {"vsync", steady({2, 20, 60}), 20000, 0.75f, 2 * (10000 / FrameBudgetConfig{}.maxUpWait + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScaleTrace run = play(c.load, c.frames);
    EXPECT_FLOAT_EQ(run.scales.back(), c.settlesAt);
    EXPECT_LE(run.changesFrom(run.scales.size() / 2), c.changesLastHalf);
    for (float s : run.scales) {
      ASSERT_GE(s, 0.5f);
      ASSERT_LE(s, 1.0f);
      ASSERT_FLOAT_EQ(std::round(s * 8.0f), s * 8.0f) << "off the step grid";
    }
    EXPECT_EQ(play(c.load, c.frames).scales, run.scales) << "the same frame times must give the same scales";
  }
}

TEST(FrameBudget, StepsDownWithinAFewFramesAndUpOnlyAfterSettling) {
  const Machine slow{4, 28};
  const ScaleTrace down = play(steady(slow), 40);
  int firstBelow = -1;
  for (int i = 0; i < int(down.scales.size()) && firstBelow < 0; ++i)
    if (down.scales[std::size_t(i)] < 1.0f) firstBelow = i;
  EXPECT_GE(firstBelow, 0);
  EXPECT_LE(firstBelow, FrameBudgetConfig{}.window) << "a missed budget is acted on within one window";

  // Slow for a while, then fast: the way back up takes whole settling periods per step.
  const Load passes = [](int i, float s) { return Machine{4, i < 100 ? 28.0 : 10.0}.frame(s); };
  const ScaleTrace up = play(passes, 1000);
  int firstFull = -1;
  for (int i = 100; i < int(up.scales.size()) && firstFull < 0; ++i)
    if (up.scales[std::size_t(i)] == 1.0f) firstFull = i;
  ASSERT_GT(firstFull, 0) << "never came back to full size";
  EXPECT_GE(firstFull - 100, FrameBudgetConfig{}.settleFrames);
}

TEST(FrameBudget, MissedTrialStepsWaitLongerEachTime) {
  const ScaleTrace run = play(steady({2, 20, 60}), 6000);
  std::vector<int> waits;  // frames at a scale before each step up from it
  int changed = 0;
  for (std::size_t i = 1; i < run.scales.size(); ++i) {
    if (run.scales[i] == run.scales[i - 1]) continue;
    if (run.scales[i] > run.scales[i - 1]) waits.push_back(int(i) - changed);
    changed = int(i);
  }
  ASSERT_GE(waits.size(), 4u);
  EXPECT_GT(waits[2], waits[1]);
  for (std::size_t k = 2; k < waits.size(); ++k) EXPECT_GE(waits[k], waits[k - 1]) << "trial " << k;
  EXPECT_LE(waits.back(), FrameBudgetConfig{}.maxUpWait);
}

TEST(FrameBudget, HonoursItsBoundsAndResetsToTheTop) {
  FrameBudgetConfig config;
  config.minScale = 0.75f;
  config.maxScale = 0.875f;
  FrameBudget budget(config);
  EXPECT_FLOAT_EQ(budget.scale(), 0.875f);
  for (int i = 0; i < 200; ++i) budget.addFrame(0.1);
  EXPECT_FLOAT_EQ(budget.scale(), 0.75f);
  budget.startOver();
  EXPECT_FLOAT_EQ(budget.scale(), 0.875f);
  for (int i = 0; i < 2000; ++i) budget.addFrame(0.001);
  EXPECT_FLOAT_EQ(budget.scale(), 0.875f);
}

}  // namespace
}  // namespace hs
