#include "engine/render/frame_budget.h"

#include <algorithm>
#include <cmath>

namespace hs {

namespace {

// A frame counts as missed a little past the budget, so timer noise around a frame that just
// fits does not throw the picture's resolution away.
constexpr double kMissed = 1.05;
// A step up is taken when the square law says the frame would still end this far under the
// budget; the law overstates the cost (not all of a frame is pixels), so the margin is real.
constexpr double kRoom = 0.95;
// A step down aims this far under the budget, and goes no more than kMostSteps at once: a
// frame held to the display's refresh looks slower than its work is.
constexpr double kAim = 0.9;
constexpr int kMostSteps = 2;
// Frames this close to the budget may be held there by the display's refresh, which hides
// any room: such a scale is tried one step higher now and then instead.
constexpr double kHeld = 0.95;
constexpr int kHeldWaitFactor = 4;

}  // namespace

FrameBudget::FrameBudget(FrameBudgetConfig config)
    : config_(config), scale_(config.maxScale), upWait_(config.settleFrames) {
  recent_.reserve(std::size_t(std::max(config_.window, 1)));
}

void FrameBudget::startOver() {
  scale_ = config_.maxScale;
  recent_.clear();
  framesAtScale_ = 0;
  upWait_ = config_.settleFrames;
  trial_ = false;
}

double FrameBudget::median() const {
  std::vector<double> sorted = recent_;
  std::sort(sorted.begin(), sorted.end());
  return sorted[sorted.size() / 2];
}

void FrameBudget::moveTo(float scale) {
  scale_ = std::clamp(scale, config_.minScale, config_.maxScale);
  recent_.clear();  // frames at the old scale say nothing about the new one
  framesAtScale_ = 0;
}

int FrameBudget::riseWait(double median) const {
  if (scale_ >= config_.maxScale) return -1;
  const float next = std::min(scale_ + config_.step, config_.maxScale);
  const double ratio = double(next) / double(scale_);
  if (median * ratio * ratio <= config_.budget * kRoom) return upWait_;
  if (median >= config_.budget * kHeld) return std::max(upWait_, config_.settleFrames * kHeldWaitFactor);
  return -1;
}

void FrameBudget::addFrame(double seconds) {
  if (int(recent_.size()) == std::max(config_.window, 1)) recent_.erase(recent_.begin());
  recent_.push_back(seconds);
  ++framesAtScale_;
  if (int(recent_.size()) < config_.window) return;
  const double m = median();

  if (m > config_.budget * kMissed) {
    if (scale_ <= config_.minScale) return;
    if (trial_) {  // that step up was one too many: back to where it held, and wait longer
      upWait_ = std::min(trialWait_ * 2, config_.maxUpWait);
      trial_ = false;
      moveTo(scale_ - config_.step);
      return;
    }
    // Down to where the square law says the frame fits, in whole steps.
    const double fits = double(scale_) * std::sqrt(config_.budget * kAim / m);
    const float steps = std::ceil((scale_ - float(fits)) / config_.step - 1e-4f);
    moveTo(scale_ - std::clamp(steps, 1.0f, float(kMostSteps)) * config_.step);
    return;
  }
  if (trial_ && framesAtScale_ >= config_.settleFrames) trial_ = false;
  if (trial_) return;
  const int wait = riseWait(m);
  if (wait >= 0 && framesAtScale_ >= wait) {
    moveTo(scale_ + config_.step);
    trial_ = true;
    trialWait_ = wait;
  }
}

}  // namespace hs
