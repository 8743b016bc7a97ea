/*
 * Turns elapsed time into eased progress for the value a subclass animates. advance() uses up the
 * delay and hands the new position to seek(), which starts the tween on first use, closes the
 * loops passed, and has show() ease the fraction for apply(). Callbacks may kill or complete the
 * tween, so seek() checks that it is still active before going on to further work. A rewind or a
 * jump back makes a finished tween active again.
 */
#include "engine/tween/tween.h"

#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hs {
namespace {

// Frame deltas arrive as floats, and summed over a tween they fall short of its length by
// far less than this, while a frame lasts a thousand times longer. Without the allowance a
// tween could end one frame late.
constexpr double kTimeAllowance = 1e-5;

}  // namespace

Tween::Tween(float duration) : duration_(std::max(duration, 0.0f)) {}

Tween& Tween::setDelay(float seconds) {
  delay_ = std::max(seconds, 0.0f);
  if (!started_) delayLeft_ = delay_;
  return *this;
}

Tween& Tween::setEase(Ease ease) {
  ease_ = ease;
  // show() prefers the curve, so it has to go for the ease to count.
  curve_.reset();
  return *this;
}

Tween& Tween::setEase(const Curve& curve) {
  curve_ = std::make_shared<const Curve>(curve);
  return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
  loops_ = count < 0 ? -1 : std::max(count, 1);
  loopType_ = type;
  return *this;
}

Tween& Tween::setIgnoreTimeScale(bool ignore) {
  ignoreTimeScale_ = ignore;
  return *this;
}

Tween& Tween::setTarget(const Object& target) {
  target_.reset(&target);
  hasTarget_ = true;
  return *this;
}

Tween& Tween::setId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Tween& Tween::onStart(std::function<void()> call) { onStart_ = std::move(call); return *this; }
Tween& Tween::onUpdate(std::function<void()> call) { onUpdate_ = std::move(call); return *this; }
Tween& Tween::onStepComplete(std::function<void()> call) { onStepComplete_ = std::move(call); return *this; }
Tween& Tween::onComplete(std::function<void()> call) { onComplete_ = std::move(call); return *this; }
Tween& Tween::onWaypoint(std::function<void(int)> call) { onWaypoint_ = std::move(call); return *this; }

void Tween::kill(bool complete) {
  if (complete) this->complete();
  killed_ = true;
}

void Tween::complete() {
  if (!isActive()) return;
  delayLeft_ = 0.0;
  // An endless tween gets a finite end: with three loops done, loops_ becomes 4 and the fourth is
  // played out.
  if (loops_ < 0) loops_ = completedLoops_ + 1;
  seek(totalDuration());
}

void Tween::restart() {
  if (isActive()) rewind();
}

void Tween::rewind() {
  if (targetGone()) {
    killed_ = true;
    return;
  }
  done_ = false;
  delayLeft_ = delay_;
  position_ = 0.0;
  completedLoops_ = 0;
  // Before begin() there are no start values to show. Afterwards they are kept: started_ stays
  // set, so begin() and onStart do not run again.
  if (!started_) return;
  rewound();
  show(0, 0.0);
}

void Tween::reachedWaypoint(int index) {
  if (onWaypoint_) onWaypoint_(index);
}

void Tween::advance(double delta) {
  if (!isActive()) return;
  if (delayLeft_ > 0.0) {
    delayLeft_ -= delta;
    if (delayLeft_ > kTimeAllowance) return;
    // With 0.1 s of delay left and a frame of 0.25 s, 0.15 s goes into the first loop.
    delta = std::max(-delayLeft_, 0.0);  // what is left of the frame after the delay
    delayLeft_ = 0.0;
  }
  seek(position_ + delta);
}

void Tween::seek(double position) {
  if (killed_) return;
  if (targetGone()) {  // never touch what the tween animated once it is destroyed
    killed_ = true;
    return;
  }
  if (!started_) {
    started_ = true;
    begin();
    if (!run(onStart_)) return;
  }
  position = std::clamp(position, 0.0, totalDuration());

  // Only a sequence rewinding its parts moves a tween back; that plays nothing on the way.
  if (position + kTimeAllowance < position_) {
    done_ = false;
    position_ = position;
    // Held to the last loop's index, as the allowance could otherwise count the end as reached.
    completedLoops_ = loops_ < 0 ? loopsReachedAt(position) : std::min(loopsReachedAt(position), loops_ - 1);
    jumpedBack();
    show(completedLoops_, fractionOfLoop());
    return;
  }
  if (done_) return;
  position_ = std::max(position, position_);

  // Every loop passed shows its end and reports it, even when one frame passes several.
  const int reached = loopsReachedAt(position_);
  while (completedLoops_ < reached) {
    show(completedLoops_, 1.0);
    const bool last = loops_ >= 0 && completedLoops_ + 1 >= loops_;
    // The last loop returns before the onUpdate at the bottom, so it runs here.
    if (last && !run(onUpdate_)) return;
    ++completedLoops_;
    if (!run(onStepComplete_)) return;
    if (last) {
      // Set first, so the tween already reads as inactive inside onComplete; run() would skip the
      // call for that reason.
      done_ = true;
      if (onComplete_) onComplete_();
      return;
    }
  }
  show(completedLoops_, fractionOfLoop());
  run(onUpdate_);
}

void Tween::show(int loop, double fraction) {
  fraction = std::clamp(fraction, 0.0, 1.0);
  // Mirrored before easing, so the way back retraces the same values: a quarter into loop 1 is
  // eased at 0.75.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0 - fraction;
  const float t = float(fraction);
  apply(curve_ ? curve_->evaluateAsEase(t) : applyEase(ease_, t), loop);
}

double Tween::fractionOfLoop() const {
  return duration_ > 0.0f ? (position_ - completedLoops_ * double(duration_)) / duration_ : 1.0;
}

double Tween::totalDuration() const {
  return loops_ < 0 ? std::numeric_limits<double>::infinity() : loops_ * double(duration_);
}

int Tween::loopsReachedAt(double position) const {
  // An endless tween of no length passes one loop per call, which keeps seek() from looping
  // without end.
  if (duration_ <= 0.0f) return loops_ < 0 ? completedLoops_ + 1 : loops_;
  const double reached = std::floor((position + kTimeAllowance) / duration_);
  return loops_ < 0 ? int(reached) : int(std::min(reached, double(loops_)));
}

bool Tween::run(const std::function<void()>& call) {
  if (!isActive()) return false;
  if (call) call();
  return isActive();
}

bool TweenHandle::isActive() const { return get() != nullptr; }

Tween* TweenHandle::get() const {
  auto tween = tween_.lock();
  // The lock ends on return, so the pointer lasts only while the system or a sequence holds the
  // tween.
  return tween && tween->isActive() ? tween.get() : nullptr;
}

void TweenHandle::kill(bool complete) {
  if (Tween* t = get()) t->kill(complete);
}

void TweenHandle::complete() {
  if (Tween* t = get()) t->complete();
}

void TweenHandle::restart() {
  if (Tween* t = get()) t->restart();
}

}  // namespace hs
