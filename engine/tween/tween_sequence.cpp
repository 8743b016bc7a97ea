#include "engine/tween/tween_sequence.h"

#include "engine/log/log.h"

#include <algorithm>

namespace hs {
namespace {

// A moment on the timeline: a part that only runs its onComplete when the sequence gets there.
class CallbackTween final : public Tween {
 public:
  CallbackTween() : Tween(0.0f) {}

 private:
  void apply(float, int) override {}
};

}  // namespace

TweenSequence::TweenSequence() : Tween(0.0f) { setEase(Ease::Linear); }

TweenSequence& TweenSequence::append(Tween& tween) {
  add(end_, tween);
  return *this;
}

TweenSequence& TweenSequence::join(Tween& tween) {
  add(lastAt_, tween);
  return *this;
}

TweenSequence& TweenSequence::insert(float at, Tween& tween) {
  add(std::max(at, 0.0f), tween);
  return *this;
}

TweenSequence& TweenSequence::appendInterval(float seconds) {
  end_ += std::max(seconds, 0.0f);
  setDuration(float(end_));
  return *this;
}

TweenSequence& TweenSequence::appendCallback(std::function<void()> call) {
  auto moment = std::make_shared<CallbackTween>();
  moment->onComplete(std::move(call));
  return append(*moment);
}

void TweenSequence::add(double at, Tween& tween) {
  if (started_ || tween.started_ || tween.nested_ || &tween == this) {
    log::warn("a tween can join a sequence only before either of them starts and only once; left out");
    return;
  }
  if (tween.loops_ < 0) {
    log::warn("a tween looping for ever would never let its sequence end; it plays its loop once");
    tween.loops_ = 1;
  }
  tween.nested_ = true;
  // Its delay becomes a later place on the timeline.
  const double start = at + tween.delay_;
  tween.delay_ = 0.0f;
  tween.delayLeft_ = 0.0;
  const auto place = std::upper_bound(parts_.begin(), parts_.end(), start,
                                      [](double s, const Part& p) { return s < p.start; });
  parts_.insert(place, Part{start, tween.shared_from_this()});
  lastAt_ = at;
  end_ = std::max(end_, start + tween.totalDuration());
  setDuration(float(end_));
}

void TweenSequence::apply(float eased, int loop) {
  const bool backwardLoop = loopType() == LoopType::Yoyo && loop % 2 == 1;
  // A loop played forwards replays its parts from their start, callbacks and all; a yoyo
  // loop coming back only walks them back.
  if (loop != shownLoop_) {
    shownLoop_ = loop;
    if (!backwardLoop) rewindParts();
  }
  const double at = double(eased) * duration();
  const bool backwards = at < shownAt_;
  shownAt_ = at;
  auto show = [at](Part& part) {
    Tween& tween = *part.tween;
    const double local = at - part.start;
    if (local >= 0.0) tween.seek(local);
    else if (tween.started_ && (tween.position_ > 0.0 || tween.done_)) tween.rewind();
  };
  // Later parts first when going back, so that where two parts animate the same value the
  // earlier one's value is what shows.
  if (backwards) std::for_each(parts_.rbegin(), parts_.rend(), show);
  else std::for_each(parts_.begin(), parts_.end(), show);
}

void TweenSequence::rewound() {
  shownLoop_ = 0;
  rewindParts();
}

void TweenSequence::rewindParts() {
  for (auto part = parts_.rbegin(); part != parts_.rend(); ++part)
    if (part->tween->started_) part->tween->rewind();
  shownAt_ = 0.0;
}

}  // namespace hs
