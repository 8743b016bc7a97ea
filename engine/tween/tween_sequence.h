#pragma once
// Tweens laid out on one timeline and played as one tween: a pop-up that scales in, waits,
// then fades out. Parts keep their own eases and loops (a part looping for ever plays once);
// the sequence's own ease, Linear unless set, bends the whole timeline. Incremental loops
// play a sequence as Restart would.

#include "engine/tween/tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace hs {

class TweenSequence final : public Tween {
 public:
  TweenSequence();

  // Adding a tween takes it over: the system no longer plays it on its own. Only tweens that
  // have not started yet can be added, and only before the sequence starts.
  TweenSequence& append(Tween& tween);             // after everything added so far
  TweenSequence& join(Tween& tween);               // at the same time as the last part added
  TweenSequence& insert(float at, Tween& tween);   // at seconds from the sequence's start
  TweenSequence& appendInterval(float seconds);
  TweenSequence& appendCallback(std::function<void()> call);

 private:
  struct Part {
    double start;
    std::shared_ptr<Tween> tween;
  };

  void add(double at, Tween& tween);
  void apply(float eased, int loop) override;
  void rewound() override;
  void rewindParts();

  std::vector<Part> parts_;  // by start time
  double lastAt_ = 0.0;      // where the last part was put, for join
  double end_ = 0.0;
  double shownAt_ = 0.0;     // the timeline position last shown
  int shownLoop_ = 0;
};

}  // namespace hs
