/*
 * Turns real frame deltas into scaled game time and whole fixed steps, with the remainder carried
 * in the accumulator's backlog. beginFrame comes first, since endFixedStep restores the frame
 * delta it stored.
 */
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace hs {
namespace {

double nonNegative(double seconds) { return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0; }

}  // namespace

int FixedStepAccumulator::advance(double scaledDelta, double step, int maxSteps) {
  // Written as a negation so that a NaN step returns here as well.
  if (!(step > 0.0)) return 0;
  backlog_ += nonNegative(scaledDelta);
  // With a step of 0.02 and 0.05 in the backlog, two steps are due, 0.01 stays and alpha gives
  // 0.5.
  const double due = std::floor((backlog_ + kTimeTolerance) / step);
  // Subtracts every due step, even those beyond maxSteps. The tolerance can count a step slightly
  // early, which would otherwise leave the backlog below zero.
  backlog_ = std::max(0.0, backlog_ - due * step);
  return int(std::min(due, double(std::max(maxSteps, 0))));
}

double FixedStepAccumulator::alpha(double step) const {
  return step > 0.0 ? backlog_ / step : 0.0;
}

int FrameClock::beginFrame(double realDelta) {
  const double real = nonNegative(realDelta);
  const double scaled = real * nonNegative(time_.timeScale);
  time_.unscaledDeltaTime = float(real);
  time_.unscaledTime += real;
  frameDelta_ = float(scaled);
  time_.deltaTime = frameDelta_;
  time_.time += scaled;
  ++time_.frameCount;
  const int steps = accumulator_.advance(scaled, time_.fixedDeltaTime, time_.maxFixedStepsPerFrame);
  time_.fixedStepAlpha = fixedStepAlpha();
  return steps;
}

void FrameClock::beginFixedStep() {
  time_.inFixedStep = true;
  time_.deltaTime = time_.fixedDeltaTime;
  time_.fixedTime += time_.fixedDeltaTime;
}

void FrameClock::endFixedStep() {
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta_;
}

}  // namespace hs
