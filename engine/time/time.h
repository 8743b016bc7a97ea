#pragma once
// The frame's view of time, and the bookkeeping that turns real frame deltas into game time
// and a whole number of fixed physics steps.

#include <cstdint>

namespace hs {

// Game clocks sum many small deltas, so "has this moment been reached" comparisons forgive
// this much rounding; otherwise a 1 s wait at 50 fps could end a frame late.
inline constexpr double kTimeTolerance = 1e-9;

inline bool hasReached(double now, double moment) { return now + kTimeTolerance >= moment; }

struct Time {
  float deltaTime = 0.0f;           // scaled frame delta; fixedDeltaTime while a fixed step runs
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;                // game seconds since start; stands still at timeScale 0
  double unscaledTime = 0.0;        // real seconds since start
  double fixedTime = 0.0;           // game time the physics has been stepped to
  float fixedDeltaTime = 0.02f;
  float fixedStepAlpha = 0.0f;      // how far game time is into the next step, [0, 1), once the
                                    // frame's steps are counted: what drawing interpolates by
  float timeScale = 1.0f;
  int maxFixedStepsPerFrame = 8;
  std::uint64_t frameCount = 0;     // frames begun so far: 1 during the first frame
  bool inFixedStep = false;
};

// Fixed-timestep accumulator: physics advances in whole steps and carries what is left over.
class FixedStepAccumulator {
 public:
  // Adds a frame's game time and returns how many steps to run now. Past maxSteps the rest of
  // the backlog is dropped, so one long hitch cannot make every later frame run late.
  int advance(double scaledDelta, double step, int maxSteps);
  // How far game time is into the next step, in [0, 1): for interpolating what is rendered.
  double alpha(double step) const;
  void reset() { backlog_ = 0.0; }

 private:
  double backlog_ = 0.0;  // game time not yet covered by a step
};

// Owns the frame's Time and advances it: the World calls beginFrame once per frame, then
// brackets each fixed step it runs with beginFixedStep/endFixedStep.
class FrameClock {
 public:
  Time& time() { return time_; }  // game code changes timeScale and the fixed-step settings here
  const Time& time() const { return time_; }

  // Advances the clocks by a real delta (negative or non-finite counts as 0) and returns how
  // many fixed steps the frame should run.
  int beginFrame(double realDelta);
  void beginFixedStep();
  void endFixedStep();
  float fixedStepAlpha() const { return float(accumulator_.alpha(time_.fixedDeltaTime)); }

 private:
  Time time_;
  FixedStepAccumulator accumulator_;
  float frameDelta_ = 0.0f;  // the frame's scaled delta, restored after each fixed step
};

}  // namespace hs
