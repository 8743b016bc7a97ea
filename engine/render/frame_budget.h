#pragma once
// Holds the frame time to a budget by moving the 3D picture's resolution (the render scale):
// fed the wall time of each presented frame, it steps the scale down at once when frames run
// long and back up slowly when there is room, so a software rasteriser keeps its frame rate.
// Deterministic: the same frame times give the same scales.

#include <cstddef>
#include <vector>

namespace hs {

struct FrameBudgetConfig {
  double budget = 1.0 / 60.0;  // seconds a frame may take
  float minScale = 0.5f;
  float maxScale = 1.0f;
  float step = 0.125f;         // the scales are maxScale, maxScale - step, ... down to minScale
  int window = 8;              // frames judged together: one slow frame is a hitch, not a trend
  int settleFrames = 90;       // frames at one scale before it may rise
  int maxUpWait = 1440;        // the longest wait before a higher scale is tried again
};

class FrameBudget {
 public:
  explicit FrameBudget(FrameBudgetConfig config = {});

  // The scale the next frame should be drawn at.
  float scale() const { return scale_; }
  // One presented frame's wall time, in seconds.
  void addFrame(double seconds);
  // Back to the top scale with no history, as after a change of quality.
  void startOver();

  const FrameBudgetConfig& config() const { return config_; }

 private:
  double median() const;
  void moveTo(float scale);
  int riseWait(double median) const;  // frames at this scale before a step up; -1: none

  FrameBudgetConfig config_;
  float scale_;
  std::vector<double> recent_;  // the last `window` frames at this scale, oldest first
  int framesAtScale_ = 0;
  int upWait_;          // frames at a scale before a step up; doubles when one fails
  int trialWait_ = 0;   // the wait the step up to this scale took
  bool trial_ = false;  // the scale is a step up that has not yet held for settleFrames
};

}  // namespace hs
