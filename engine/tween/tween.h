#pragma once
// One animated change over time, set up fluently:
//   tweens.moveTo(t, {0, 2, 0}, 0.5f).setEase(Ease::OutBack).setLoops(2, LoopType::Yoyo);
// The TweenSystem owns every tween and advances it once a frame. A finished or killed tween
// is dropped at the end of that frame's tick, so keep a TweenHandle, not a Tween&, past the
// statement that made it.

#include "engine/core/object.h"
#include "engine/tween/ease.h"

#include <functional>
#include <memory>
#include <string>

namespace hs {

class Curve;

enum class LoopType {
  Restart,      // every loop plays from the start again
  Yoyo,         // every other loop plays backwards
  Incremental,  // every loop goes on from where the last one ended
};

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& setDelay(float seconds);  // before the first loop only
  Tween& setEase(Ease ease);       // OutQuad unless set
  // Eased progress read off the curve, its keys' time range stretched over one loop.
  Tween& setEase(const Curve& curve);
  Tween& setLoops(int count, LoopType type = LoopType::Restart);  // -1: for ever
  // Real time instead of game time: keeps going while the game is paused by a time scale of 0.
  Tween& setIgnoreTimeScale(bool ignore = true);
  // The object the tween animates: the tween dies with it, and killTweensOf(object) finds it.
  // Tweens made for a Transform have its GameObject as target already.
  Tween& setTarget(const Object& target);
  Tween& setId(std::string id);

  Tween& onStart(std::function<void()> call);         // once, when the delay is over
  Tween& onUpdate(std::function<void()> call);        // after each frame's new value is set
  Tween& onStepComplete(std::function<void()> call);  // at the end of each loop
  Tween& onComplete(std::function<void()> call);      // once, at the end of the last loop
  // Path tweens: each time a waypoint is reached, with its index in the waypoint list.
  Tween& onWaypoint(std::function<void(int)> call);

  // Stops the tween where it is, or first jumps to its end (a tween looping for ever ends
  // with its current loop) and runs the callbacks of getting there.
  void kill(bool complete = false);
  void complete();
  // Back to its start values and its delay; a finished tween is gone and cannot restart.
  void restart();

  bool isActive() const { return !done_ && !killed_; }
  float duration() const { return duration_; }     // of one loop
  double elapsed() const { return position_; }     // into the loops, delay not counted
  int completedLoops() const { return completedLoops_; }
  bool ignoresTimeScale() const { return ignoreTimeScale_; }
  const std::string& id() const { return id_; }
  const Object* target() const { return target_.get(); }

 protected:
  explicit Tween(float duration);

  LoopType loopType() const { return loopType_; }
  void setDuration(float seconds) { duration_ = seconds; }
  void reachedWaypoint(int index);

  // Reads the values to start from, once, when the delay is over.
  virtual void begin() {}
  // Shows the tween at eased progress `eased` of loop `loop` (0 at its start, 1 at its end,
  // beyond either while Back or Elastic overshoot). Yoyo's backward loops come as 1 -> 0.
  virtual void apply(float eased, int loop) = 0;
  // The timeline moved back without playing through; state kept per loop catches up quietly.
  virtual void jumpedBack() {}
  // Restarted: everything on the way plays again.
  virtual void rewound() { jumpedBack(); }

 private:
  friend class TweenSystem;
  friend class TweenSequence;

  void advance(double delta);  // counts the delay down, then plays on
  void seek(double position);
  void rewind();  // restart, also after the end: sequences replay their parts
  void show(int loop, double fraction);
  double fractionOfLoop() const;
  double totalDuration() const;
  int loopsReachedAt(double position) const;
  bool run(const std::function<void()>& call);  // false when the tween ended during the call
  bool targetGone() const { return hasTarget_ && !target_; }

  float duration_;
  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  std::shared_ptr<const Curve> curve_;
  bool ignoreTimeScale_ = false;
  Ref<const Object> target_;
  bool hasTarget_ = false;
  std::string id_;
  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_;
  std::function<void(int)> onWaypoint_;

  double delayLeft_ = 0.0;
  double position_ = 0.0;
  int completedLoops_ = 0;
  bool started_ = false;
  bool done_ = false;
  bool killed_ = false;
  bool nested_ = false;  // played by a sequence, not by the system
};

// Keeps track of a tween after the statement that made it: reads as inactive once the tween
// finished or was killed, and does nothing then.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tween& tween) : tween_(tween.weak_from_this()) {}

  bool isActive() const;
  void kill(bool complete = false);
  void complete();
  void restart();
  Tween* get() const;  // null once the tween is over

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace hs
